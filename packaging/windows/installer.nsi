; SPDX-FileCopyrightText: 2026 ミルトカ
; SPDX-License-Identifier: GPL-3.0-or-later

; The installer for Windows: installs ミルトカ for the current user alone, without
; administrator rights, into the user's own program folder; adds it to the Start menu and to
; the list of installed apps, with its publisher and size. Its uninstaller takes away exactly
; what it installed, and the folders the install made.
; Built by scripts/build-windows.sh:
;   makensis -INPUTCHARSET UTF8 -DVERSION=… -DFOLDER=… -DFILES=… -DLICENCE=… -DOUTFILE=… installer.nsi
; FILES names a file of its own writing: the Delete and RMDir lines for every file and folder
; of FOLDER, deepest first; LICENCE the text of the licence page.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\miltoka"

Name "ミルトカ"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\miltoka"
ShowInstDetails nevershow
ShowUninstDetails nevershow
BrandingText "ミルトカ ${VERSION}"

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
!insertmacro MUI_LANGUAGE "Japanese"

Section
    ; The highest folder of the path that the install makes (the user's Programs folder itself on
    ; a fresh account), kept from the first install for the uninstaller.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    StrCmp $0 "" 0 madeFolderKnown
    StrCpy $0 "$INSTDIR"
    IfFileExists "$0\*.*" madeFolderKnown
    highestMissing:
        ${GetParent} "$0" $1
        IfFileExists "$1\*.*" madeFolderKnown
        StrCpy $0 "$1"
        Goto highestMissing
    madeFolderKnown:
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
    WriteRegStr HKCU "${UNINSTALL_KEY}" "MadeFolder" "$0"
    ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; Only what was installed goes, so a folder the family chose keeps whatever else it holds.
Section "Uninstall"
    Delete "$SMPROGRAMS\ミルトカ.lnk"
    !include "${FILES}"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    ; The folders above it that the install made, where they are empty.
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "MadeFolder"
    StrCpy $1 "$INSTDIR"
    StrCmp $0 "" madeFoldersGone
    madeFolders:
        StrCmp $1 $0 madeFoldersGone
        ${GetParent} "$1" $1
        StrCmp $1 "" madeFoldersGone
        RMDir "$1"
        Goto madeFolders
    madeFoldersGone:
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
