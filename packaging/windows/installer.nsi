; SPDX-FileCopyrightText: 2026 ミルトカ
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer for Windows: installs ミルトカ for the current user alone, without
; administrator rights, into the user's own program folder; adds it to the Start menu and to
; the list of installed apps, with its publisher and size. It speaks English, or Japanese on a
; Windows whose display language is Japanese. A user has one install: an install replaces the
; one there is, in its folder or in another. Neither the installer nor its uninstaller touches
; a file while ミルトカ runs from the folder; the uninstaller takes away exactly what was
; installed, and only the folders that the install made.
; Built by scripts/build-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DFOLDER=… -DFILES=… -DFOLDERS=… -DLICENCE=… -DOUTFILE=… installer.nsi
; FILES and FOLDERS name files of its own writing: the Delete lines for every file of FOLDER, and
; the RMDir lines for its folders, deepest first; LICENCE the text of the licence page.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "LogicLib.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\miltoka"

Name "ミルトカ"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\miltoka"
; An upgrade offers the folder of the install there is.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "ミルトカ ${VERSION}"
; A file that cannot be written ends the install, instead of being left as it was.
AllowSkipFiles off

!define MUI_ICON "${FOLDER}/miltoka.ico"
!define MUI_UNICON "${FOLDER}/miltoka.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\miltoka.exe"
; With a certificate (SIGN names the command), the uninstaller is signed as it is written.
!ifdef SIGN
    !uninstfinalize '${SIGN} "%1"'
!endif

; The licences of ミルトカ and of all it brings, before anything is installed.
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first is the one for a display language that has none of its own.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"
!include "texts.nsh"
!include "installfolder.nsh"

Section
    ; The install there is goes first, by its own uninstaller, which knows its files: run in
    ; its folder (_?=), it can be waited for, and leaves itself behind.
    ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $R6 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    StrCpy $R0 "$INSTDIR"
    Call closeRunning
    ${If} $R5 != ""
    ${AndIf} ${FileExists} "$R5\uninstall.exe"
        StrCpy $R0 "$R5"
        Call closeRunning
        ExecWait '"$R5\uninstall.exe" /S _?=$R5' $R7
        ${If} $R7 != 0
        ${OrIf} ${FileExists} "$R5\miltoka.exe"
            MessageBox MB_OK|MB_ICONSTOP "$(otherInstall)" /SD IDOK
            Abort
        ${EndIf}
        Delete "$R5\uninstall.exe"
        ${If} $R5 != "$INSTDIR"
            StrCpy $R1 "$R6"
            Call removeMadeFolders
        ${EndIf}
    ${EndIf}
    ; The highest folder that the install makes, for the uninstaller (the user's Programs folder
    ; itself on a fresh account); none where the folder was there. An upgrade in place keeps
    ; the first install's.
    ${If} $R5 == "$INSTDIR"
        StrCpy $R1 "$R6"
    ${Else}
        StrCpy $R0 "$INSTDIR"
        Call highestMissingFolder
    ${EndIf}
    SetOutPath "$INSTDIR"
    File /r "${FOLDER}/*"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "$SMPROGRAMS\ミルトカ.lnk" "$INSTDIR\miltoka.exe" "" "$INSTDIR\miltoka.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "ミルトカ"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\miltoka.ico"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "ミルトカ"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$R1"
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what was installed goes, so a folder the family chose keeps whatever else it holds. The
; uninstall succeeds only once every installed file is gone; until then the entry in the list
; of installed apps stays, to uninstall with again.
Section "Uninstall"
    StrCpy $R0 "$INSTDIR"
    Call un.closeRunning
    retry:
    ClearErrors
    !include "${FILES}"
    ${If} ${Errors}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(closeMiltoka)" /SD IDCANCEL IDRETRY retry
        Abort
    ${EndIf}
    !include "${FOLDERS}"
    ; The entry and the shortcut are this install's only where the entry names its folder.
    ReadRegStr $R5 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCpy $R1 ""
    ${If} $R5 == "$INSTDIR"
        ReadRegStr $R1 HKCU "${UNINSTALL_KEY}" "MadeFolder"
        Delete "$SMPROGRAMS\ミルトカ.lnk"
        DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ${EndIf}
    Delete "$INSTDIR\uninstall.exe"
    Call un.removeMadeFolders
SectionEnd
