; SPDX-FileCopyrightText: 2026 ミルトカ
; SPDX-License-Identifier: GPL-3.0-or-later

; What the installer and the uninstaller both do to the folder of an install: make sure that
; none of its programs runs before a file of it is touched, and take away the folders that the
; install made. The functions take the folder in $R0 and use $R1 to $R4.

!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "WinMessages.nsh"

!macro INSTALL_FOLDER_FUNCTIONS un

; $R1 ← 1 when a running program holds the file $R2: Windows opens no running program's file
; (nor a DLL it has loaded) for writing.
Function ${un}fileInUse
    StrCpy $R1 0
    ${If} ${FileExists} "$R2"
        ClearErrors
        FileOpen $R3 "$R2" a
        ${If} ${Errors}
            StrCpy $R1 1
        ${Else}
            FileClose $R3
        ${EndIf}
    ${EndIf}
FunctionEnd

; Returns once no program of the folder $R0 runs. ミルトカ is the user's to close: the user is
; asked to and the check made again, and without a window (/S) the install ends there, with a
; non-zero status and nothing touched. The speech program holds nothing of the user's: it is
; asked to close here. (A speech program of another folder's ミルトカ closes too; that ミルトカ
; starts it again for its next text.)
Function ${un}closeRunning
    retry:
    StrCpy $R2 "$R0\miltoka.exe"
    Call ${un}fileInUse
    ${If} $R1 = 1
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(closeMiltoka)" /SD IDCANCEL IDRETRY retry
        Abort
    ${EndIf}
    StrCpy $R2 "$R0\quibrane.exe"
    Call ${un}fileInUse
    ${For} $R4 1 50
        ${IfThen} $R1 = 0 ${|} ${ExitFor} ${|}
        FindWindow $R3 "QuibraneSpeechWindow"
        ${If} $R3 <> 0
            SendMessage $R3 ${WM_CLOSE} 0 0 /TIMEOUT=100
        ${EndIf}
        Sleep 100
        Call ${un}fileInUse
    ${Next}
    ${If} $R1 = 1
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(speechRuns)" /SD IDCANCEL IDRETRY retry
        Abort
    ${EndIf}
FunctionEnd

; Removes the folder $R0 and those above it up to $R1, each only where it is empty: the folders
; that the install made. Nothing goes where $R1 is empty (the folder was there before the
; install) or is neither $R0 nor a folder above it.
Function ${un}removeMadeFolders
    StrLen $R2 "$R1"
    StrCpy $R3 "$R0" $R2
    StrCpy $R4 "$R0" 1 $R2
    ${IfThen} $R4 == "\" ${|} StrCpy $R4 "" ${|}
    ${If} $R2 = 0
    ${OrIf} $R3 != $R1
    ${OrIf} $R4 != ""
        Return
    ${EndIf}
    StrCpy $R2 "$R0"
    ${Do}
        RMDir "$R2"
        ${IfThen} $R2 == $R1 ${|} ${ExitDo} ${|}
        ${GetParent} "$R2" $R2
    ${LoopUntil} $R2 == ""
FunctionEnd

!macroend

!insertmacro INSTALL_FOLDER_FUNCTIONS ""
!insertmacro INSTALL_FOLDER_FUNCTIONS "un."

; $R1 ← the highest folder that an install into $R0 makes: empty where $R0 is there already.
Function highestMissingFolder
    StrCpy $R1 ""
    StrCpy $R2 "$R0"
    ${Do}
        ${IfThen} ${FileExists} "$R2\*.*" ${|} ${ExitDo} ${|}
        StrCpy $R1 "$R2"
        ${GetParent} "$R2" $R2
    ${LoopUntil} $R2 == ""
FunctionEnd
