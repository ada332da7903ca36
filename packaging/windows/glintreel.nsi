; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: the programs, README, NOTICE and LICENSE for the current user (no
; administrator rights needed), Start-menu entries, and an uninstaller that asks whether the
; stored settings go too. makensis is given VERSION, STAGE (the folder holding the files)
; and OUTFILE, and SOURCE_URL where the sources have an address.
Unicode true
; A 64-bit installer for 64-bit programs (and for Wine without its 32-bit half).
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define PRODUCT "Glintreel"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Glintreel"
; The key the programs keep their settings in, and that the settings remover deletes.
!define SETTINGS_KEY "Software\Glintreel_tpdata"

!include "MUI2.nsh"
!include "FileFunc.nsh"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
!ifdef ICON
!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!endif

; The version information Explorer shows in the installer's properties. VERSION is x.y.z.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} Setup"
VIAddVersionKey /LANG=1033 "CompanyName" "The Glintreel developers"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright 2026 the Glintreel developers, GPL-3.0-or-later"

BrandingText "${PRODUCT} ${VERSION}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "This will install ${PRODUCT} ${VERSION} for you alone; no \
    administrator rights are needed.$\r$\n$\r$\n${PRODUCT} turns the daily strike archive of a \
    lightning detector into an animated GIF for a web page.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
; The list of what was installed (or removed) is shown and stays until Next (or Close): the
; page of a half-second install would only flash by.
!define MUI_FINISHPAGE_NOAUTOCLOSE
ShowInstDetails show
ShowUninstDetails show
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\glintreel.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Run Glintreel"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Show the README"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_UNFINISHPAGE_NOAUTOCLOSE
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Install"
    SetOutPath "$INSTDIR"
    File "${STAGE}\glintreel.exe"
    File "${STAGE}\glintreel-cli.exe"
    File "${STAGE}\glintreel-mapgen.exe"
    File "${STAGE}\glintreel-strikegen.exe"
    File "${STAGE}\purgekey.exe"
    File "${STAGE}\README.txt"
    File "${STAGE}\NOTICE.txt"
    File "${STAGE}\LICENSE.txt"
    ; The shoreline data of the default detail, with its licence.
    SetOutPath "$INSTDIR\shoreline"
    File "${STAGE}\shoreline\*.gshhg"
    File "${STAGE}\shoreline\README.txt"
    File "${STAGE}\shoreline\LGPL-3.txt"
    SetOutPath "$INSTDIR"
    WriteUninstaller "$INSTDIR\uninstall.exe"

    CreateDirectory "$SMPROGRAMS\${PRODUCT}"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Glintreel.lnk" "$INSTDIR\glintreel.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\Remove Glintreel settings.lnk" "$INSTDIR\purgekey.exe"
    CreateShortcut "$SMPROGRAMS\${PRODUCT}\README.lnk" "$INSTDIR\README.txt"

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "The Glintreel developers"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\glintreel.exe",0'
    ; The project has no web page of its own: "About" links to the sources where they have an
    ; address (GLINT_SOURCE_URL), and is left out otherwise.
!ifdef SOURCE_URL
    WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "${SOURCE_URL}"
!endif
    ; Apps & features shows the size of the installed files, in KiB.
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$0"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
    ; A silent uninstall keeps the settings: a reinstall then finds them as they were.
    MessageBox MB_YESNO|MB_ICONQUESTION \
        "Remove the stored Glintreel settings as well?$\n(No keeps them for a later installation.)" \
        /SD IDNO IDNO keepSettings
        DeleteRegKey HKCU "${SETTINGS_KEY}"
    keepSettings:

    Delete "$INSTDIR\glintreel.exe"
    Delete "$INSTDIR\glintreel-cli.exe"
    Delete "$INSTDIR\glintreel-mapgen.exe"
    Delete "$INSTDIR\glintreel-strikegen.exe"
    Delete "$INSTDIR\purgekey.exe"
    Delete "$INSTDIR\README.txt"
    Delete "$INSTDIR\NOTICE.txt"
    Delete "$INSTDIR\LICENSE.txt"
    Delete "$INSTDIR\shoreline\binned_*.gshhg"
    Delete "$INSTDIR\shoreline\README.txt"
    Delete "$INSTDIR\shoreline\LGPL-3.txt"
    RMDir "$INSTDIR\shoreline"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"

    Delete "$SMPROGRAMS\${PRODUCT}\Glintreel.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\Remove Glintreel settings.lnk"
    Delete "$SMPROGRAMS\${PRODUCT}\README.lnk"
    RMDir "$SMPROGRAMS\${PRODUCT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
