; The Windows installer: German, for the user who runs it (no administrator
; rights), with a Start menu entry, the file type .quorvex with its icon and
; "Öffnen", and an uninstaller that removes the program's own files only:
; the profile in the application data and the user's calculations stay.
; makensis -DVERSION=... -DVENDOR=... -DAPPDIR=<program folder> -DOUTFILE=<setup.exe>
; (the build's target quorvex_installer); /S installs without asking.
Unicode true
; A 64-bit installer for a 64-bit program: it also runs where Windows (or
; Wine) has no 32-bit part.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "${APPDIR}\..\files.nsh"

!define REGKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quorvex"
!define PROGID "Quorvex.Berechnung"

Name "Quorvex"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Quorvex"
InstallDirRegKey HKCU "${REGKEY}" "InstallLocation"
VIProductVersion "${VERSION}"
VIAddVersionKey /LANG=1031 "ProductName" "Quorvex"
VIAddVersionKey /LANG=1031 "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=1031 "FileDescription" "Quorvex installieren"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Copyright (C) 2026 ${VENDOR}"

!define MUI_ICON "${APPDIR}\..\quorvex.ico"
!define MUI_UNICON "${APPDIR}\..\quorvex.ico"
!define MUI_FINISHPAGE_RUN "$INSTDIR\quorvex.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Section "Quorvex"
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File /r "${APPDIR}\*.*"
  WriteUninstaller "$INSTDIR\Deinstallieren.exe"
  CreateShortCut "$SMPROGRAMS\Quorvex.lnk" "$INSTDIR\quorvex.exe" "" "$INSTDIR\quorvex.exe" 0

  ; The calculation files: their icon, and a double click opens them.
  WriteRegStr HKCU "Software\Classes\.quorvex" "" "${PROGID}"
  WriteRegStr HKCU "Software\Classes\.quorvex" "Content Type" "application/x-quorvex-calculation"
  WriteRegStr HKCU "Software\Classes\${PROGID}" "" "Quorvex-Berechnung"
  WriteRegStr HKCU "Software\Classes\${PROGID}\DefaultIcon" "" '"$INSTDIR\quorvex.exe",0'
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell" "" "open"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open" "" "Ö&ffnen"
  WriteRegStr HKCU "Software\Classes\${PROGID}\shell\open\command" "" '"$INSTDIR\quorvex.exe" "%1"'
  WriteRegStr HKCU "Software\Classes\Applications\quorvex.exe\SupportedTypes" ".quorvex" ""

  WriteRegStr HKCU "${REGKEY}" "DisplayName" "Quorvex"
  WriteRegStr HKCU "${REGKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${REGKEY}" "Publisher" "${VENDOR}"
  WriteRegStr HKCU "${REGKEY}" "DisplayIcon" '"$INSTDIR\quorvex.exe",0'
  WriteRegStr HKCU "${REGKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${REGKEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
  WriteRegStr HKCU "${REGKEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
  WriteRegDWORD HKCU "${REGKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${REGKEY}" "NoRepair" 1
  ; Explorer shows the new icon and verb without a new login.
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\Quorvex.lnk"
  ; Only what the installer put there: files the user keeps in the folder stay.
  !insertmacro QUORVEX_DELETE_FILES
  Delete "$INSTDIR\Deinstallieren.exe"
  !insertmacro QUORVEX_REMOVE_FOLDERS
  RMDir "$INSTDIR"
  ReadRegStr $0 HKCU "Software\Classes\.quorvex" ""
  StrCmp $0 "${PROGID}" 0 +2
  DeleteRegKey HKCU "Software\Classes\.quorvex"
  DeleteRegKey HKCU "Software\Classes\${PROGID}"
  DeleteRegKey HKCU "Software\Classes\Applications\quorvex.exe"
  DeleteRegKey HKCU "${REGKEY}"
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
