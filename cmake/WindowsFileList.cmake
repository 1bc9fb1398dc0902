# Writes the installer's list of the program folder's files and folders
# (macros QUORVEX_DELETE_FILES and QUORVEX_REMOVE_FOLDERS), so that the
# uninstaller removes exactly what was installed.
# cmake -DAPPDIR=<folder> -DOUT=<files.nsh> -P WindowsFileList.cmake
file(GLOB_RECURSE files RELATIVE ${APPDIR} ${APPDIR}/*)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${APPDIR} ${APPDIR}/*)
set(folders ${entries})
list(REMOVE_ITEM folders ${files})
list(SORT folders ORDER DESCENDING)
set(text "!macro QUORVEX_DELETE_FILES\n")
foreach(file IN LISTS files)
  string(REPLACE "/" "\\" file "${file}")
  string(APPEND text "  Delete \"\$INSTDIR\\${file}\"\n")
endforeach()
string(APPEND text "!macroend\n!macro QUORVEX_REMOVE_FOLDERS\n")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" folder "${folder}")
  string(APPEND text "  RMDir \"\$INSTDIR\\${folder}\"\n")
endforeach()
string(APPEND text "!macroend\n")
file(WRITE ${OUT} "${text}")
