; The Windows installer of the Multiplayer Mission Utility: tarsoq.exe and mpk.exe in a program folder, a
; Start-menu entry for the editor, mission files (.mpk) opening in it with its icon, an uninstaller and an
; entry in the installed-programs list. scripts/package-windows builds it with makensis from a staging
; folder and passes the defines below; `/S` installs and uninstalls without a question.
;
;   VERSION  the version, e.g. 1.0.0
;   STAGE    the staging folder: tarsoq.exe, mpk.exe, README.txt, LICENSE.txt, examples\workspace\...
;   OUTFILE  the installer to write
;   ICON     the editor's icon file (app/tarsoq.ico)

Unicode true
Target amd64-unicode
ManifestDPIAware true
SetCompressor /SOLID lzma
RequestExecutionLevel admin

!include "MUI2.nsh"
!include "x64.nsh"

!define PRODUCT "Multiplayer Mission Utility"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\tarsoq"
!define PROG_ID "tarsoq.mission"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\tarsoq"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarsoq.exe"
!define MUI_FINISHPAGE_RUN_TEXT "Start the Multiplayer Mission Utility"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "The Multiplayer Mission Utility developers"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "2026 The Multiplayer Mission Utility developers"

Function .onInit
  ; The programs are 64-bit: their registry entries go to the 64-bit view.
  SetRegView 64
FunctionEnd

Function un.onInit
  SetRegView 64
FunctionEnd

; Tells Explorer that file associations changed, so mission files show the icon at once.
!macro NotifyAssociationsChanged
  System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
!macroend

Section "Programs"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\tarsoq.exe"
  File "${STAGE}\mpk.exe"
  File "${STAGE}\README.txt"
  File "${STAGE}\LICENSE.txt"
  ; The sample workspace, to be copied where the user works (the program folder is not writable for them).
  SetOutPath "$INSTDIR\examples\workspace"
  File /r "${STAGE}\examples\workspace\*.*"
  SetOutPath "$INSTDIR"

  CreateShortcut "${SHORTCUT}" "$INSTDIR\tarsoq.exe" "" "$INSTDIR\tarsoq.exe" 0 SW_SHOWNORMAL "" \
    "Edit Velkora multiplayer missions"

  ; Mission files open in the editor and show its icon.
  WriteRegStr HKLM "Software\Classes\.mpk" "" "${PROG_ID}"
  WriteRegStr HKLM "Software\Classes\.mpk" "Content Type" "application/x-velkora-mission"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}" "" "Velkora Multiplayer Mission"
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\tarsoq.exe",0'
  WriteRegStr HKLM "Software\Classes\${PROG_ID}\shell\open\command" "" '"$INSTDIR\tarsoq.exe" "%1"'
  !insertmacro NotifyAssociationsChanged

  WriteUninstaller "$INSTDIR\uninstall.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "The Multiplayer Mission Utility developers"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" '"$INSTDIR\tarsoq.exe",0'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\tarsoq.exe"
  Delete "$INSTDIR\mpk.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
  RMDir /r "$INSTDIR\examples"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  ; The association goes only while it is still ours: another program may have taken .mpk since.
  ReadRegStr $0 HKLM "Software\Classes\.mpk" ""
  StrCmp $0 "${PROG_ID}" 0 +2
    DeleteRegKey HKLM "Software\Classes\.mpk"
  DeleteRegKey HKLM "Software\Classes\${PROG_ID}"
  !insertmacro NotifyAssociationsChanged
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
