; The Windows installer, built by `make windows` with Debian's makensis:
;   makensis -DEXE=path\to\tunaro.exe -DCOM=path\to\tunaro.com -DOUTFILE=setup.exe -DVERSION=1.2
;            -DVERSION_NUMBERS=1.2.0.0 installer/tunaro.nsi
; (the version is CMake's project version, passed by src/app/win32/CMakeLists.txt)
; Installs for the current user by default (no administrator needed), for all users with
; /AllUsers from an elevated prompt; /S installs silently, /Path also puts the folder on the
; PATH. One Start-menu shortcut, an uninstaller that removes what was installed (and nothing the
; user put in the folder), and no file associations. In Japanese on a system whose display
; language is Japanese, in English elsewhere; the uninstaller speaks what the installer spoke.
; Installing over an installed Tunaro, of any version, replaces it where it is.
Target amd64-unicode
Unicode true
SetCompressor /SOLID lzma

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include WinMessages.nsh

!define NAME "Tunaro"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tunaro"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
ShowInstDetails show
ShowUninstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
!define MUI_FINISHPAGE_RUN "$INSTDIR\tunaro.exe"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

; The first language is the one for a display language the installer does not speak.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Japanese"

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${NAME} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${NAME}"

LangString SectionProgram ${LANG_ENGLISH} "Tunaro"
LangString SectionProgram ${LANG_JAPANESE} "Tunaro"
; Shown in a narrow list: the README says what it is for (typing tunaro at a command prompt).
LangString SectionPath ${LANG_ENGLISH} "Add the folder to PATH"
LangString SectionPath ${LANG_JAPANESE} "フォルダーを PATH に追加"
LangString PathTooLong ${LANG_ENGLISH} "PATH is too long for the installer to change safely; it was left as it was."
LangString PathTooLong ${LANG_JAPANESE} "PATH が長すぎて安全に変更できないため、変更しませんでした。"

; NSIS strings hold ${NSIS_MAX_STRLEN} characters: a PATH near that could have been cut when read.
!define /math MAX_PATH_LENGTH ${NSIS_MAX_STRLEN} - 4
Var PathRoot  ; HKCU, or HKLM for all users: where PATH and the uninstall entry are

Section "$(SectionProgram)"
  SectionIn RO
  SetOutPath "$INSTDIR"
  File "/oname=tunaro.exe" "${EXE}"
  ; The console companion: what cmd and PowerShell start, and wait for, when `tunaro` is typed.
  File "/oname=tunaro.com" "${COM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\tunaro.exe"
  ; SHCTX: HKCU for the current user, HKLM for all users.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tunaro.exe,0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${NAME}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  ; The uninstaller speaks the installer's language.
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Language" "$LANGUAGE"
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Add/Remove Programs shows it: the program's own files only.
  ${GetSize} "$INSTDIR" "/M=tunaro.* /S=0K /G=0" $R0 $R1 $R2
  ${GetSize} "$INSTDIR" "/M=uninstall.exe /S=0K /G=0" $R1 $R2 $R3
  IntOp $R0 $R0 + $R1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

; Off unless chosen: a user's PATH is theirs. Recorded in the uninstall entry, so that the
; uninstaller takes out only what was put in.
Section /o "$(SectionPath)" SectionPathIndex
  ${If} $PathRoot == "HKLM"
    ReadRegStr $R0 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
  ${Else}
    ReadRegStr $R0 HKCU "Environment" "Path"
  ${EndIf}
  ; A PATH that could have been cut when read, or would be when written, is not touched.
  StrLen $R1 "$R0"
  StrLen $R2 "$INSTDIR"
  IntOp $R1 $R1 + $R2
  ${If} $R1 >= ${MAX_PATH_LENGTH}
    DetailPrint "$(PathTooLong)"
    ${IfNot} ${Silent}
      MessageBox MB_ICONEXCLAMATION "$(PathTooLong)"
    ${EndIf}
    Return
  ${EndIf}
  ClearErrors
  ${WordFind} ";$R0;" ";$INSTDIR;" "E+1{" $R3
  ${If} ${Errors}
    ${If} $R0 == ""
      StrCpy $R0 "$INSTDIR"
    ${Else}
      StrCpy $R0 "$R0;$INSTDIR"
    ${EndIf}
    ${If} $PathRoot == "HKLM"
      WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$R0"
    ${Else}
      WriteRegExpandStr HKCU "Environment" "Path" "$R0"
    ${EndIf}
    WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "AddedToPath" 1
    SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
  ${EndIf}
SectionEnd

Function .onInit
  StrCpy $PathRoot "HKCU"
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/AllUsers" $R1
  ${IfNot} ${Errors}
    SetShellVarContext all
    StrCpy $PathRoot "HKLM"
    ; Unless /D= named another folder.
    ${If} $INSTDIR == "$LOCALAPPDATA\Programs\${NAME}"
      StrCpy $INSTDIR "$PROGRAMFILES64\${NAME}"
    ${EndIf}
  ${EndIf}
  ; An installed Tunaro is replaced where it is, so that there stays one of it (a /D= folder
  ; gives way to it; the folder page still lets a user choose another).
  ReadRegStr $R1 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R1 != ""
    StrCpy $INSTDIR $R1
  ${EndIf}
  ClearErrors
  ${GetOptions} $R0 "/Path" $R1
  ${IfNot} ${Errors}
    SectionSetFlags ${SectionPathIndex} ${SF_SELECTED}
  ${EndIf}
FunctionEnd

Function un.onInit
  ; Installed for all users when the machine's uninstall entry names this folder.
  ReadRegStr $R0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $R0 == $INSTDIR
    SetShellVarContext all
    StrCpy $PathRoot "HKLM"
  ${Else}
    SetShellVarContext current
    StrCpy $PathRoot "HKCU"
  ${EndIf}
  ReadRegStr $R0 SHCTX "${UNINSTALL_KEY}" "Language"
  ${If} $R0 != ""
    StrCpy $LANGUAGE $R0
  ${EndIf}
FunctionEnd

Section "Uninstall"
  ReadRegDWORD $R0 SHCTX "${UNINSTALL_KEY}" "AddedToPath"
  ${If} $R0 == 1
    ${If} $PathRoot == "HKLM"
      ReadRegStr $R1 HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path"
    ${Else}
      ReadRegStr $R1 HKCU "Environment" "Path"
    ${EndIf}
    StrLen $R2 "$R1"
    ; Short enough to have been read whole (see the install section).
    ${If} $R2 < ${MAX_PATH_LENGTH}
      ${WordReplace} ";$R1;" ";$INSTDIR;" ";" "+" $R1
      ; Without the semicolons put around it above.
      StrCpy $R1 "$R1" "" 1
      StrCpy $R1 "$R1" -1
      ${If} $PathRoot == "HKLM"
        WriteRegExpandStr HKLM "SYSTEM\CurrentControlSet\Control\Session Manager\Environment" "Path" "$R1"
      ${Else}
        WriteRegExpandStr HKCU "Environment" "Path" "$R1"
      ${EndIf}
      SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
    ${EndIf}
  ${EndIf}
  Delete "$SMPROGRAMS\${NAME}.lnk"
  Delete "$INSTDIR\tunaro.exe"
  Delete "$INSTDIR\tunaro.com"
  Delete "$INSTDIR\uninstall.exe"
  ; Not /r: a file the user put in the folder stays, and so does the folder then.
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
