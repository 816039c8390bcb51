; SPDX-FileCopyrightText: 2026 ミルトカ
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer's and the uninstaller's own messages, in each of their languages. $R0 stands for
; the folder that the message is about.

LangString closeMiltoka ${LANG_ENGLISH} "ミルトカ is open.$\r$\n$\r$\nClose ミルトカ, then try again."
LangString closeMiltoka ${LANG_JAPANESE} "ミルトカが ひらいています。$\r$\n$\r$\nミルトカを とじてから もういちど$\r$\nためしてください。"

LangString speechRuns ${LANG_ENGLISH} "ミルトカ's voice (quibrane.exe in $R0) does not end.$\r$\n$\r$\nEnd it in the Task Manager, then try again."
LangString speechRuns ${LANG_JAPANESE} "ミルトカの こえ（$R0 の quibrane.exe）が おわりません。$\r$\n$\r$\nタスクマネージャーで おわらせてから もういちど ためしてください。"

LangString otherInstall ${LANG_ENGLISH} "ミルトカ is already installed in $R0, and could not be removed from there.$\r$\n$\r$\nUninstall it from the list of installed apps, then try again."
LangString otherInstall ${LANG_JAPANESE} "ミルトカは $R0 に インストールされていて、そこから とりのぞけませんでした。$\r$\n$\r$\n「インストールされている アプリ」から アンインストールしてから もういちど ためしてください。"
