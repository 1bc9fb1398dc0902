# The Windows build: the program as a GUI executable with its icon, version
# record and manifest, and the install rules of a folder that runs where it is
# copied: the program, Qt's libraries and plugins, the compiler's runtime,
# Qt's German texts and the data files. The zip and the installer pack that
# folder (targets quorvex_zip and quorvex_installer).

enable_language(RC)
set(QUORVEX_VENDOR "Valdrin Gmbh")

# The icon as Windows wants it, drawn from the program's SVG at the sizes
# Explorer and the taskbar ask for.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(QUORVEX_ICON_FILE ${CMAKE_BINARY_DIR}/quorvex.ico)
set(icon_pngs "")
foreach(size 16 24 32 48 256)
  set(png ${CMAKE_BINARY_DIR}/icon/quorvex-${size}.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icon
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${CMAKE_SOURCE_DIR}/res/desktop/quorvex.svg -o ${png}
    DEPENDS ${CMAKE_SOURCE_DIR}/res/desktop/quorvex.svg)
  list(APPEND icon_pngs ${png})
endforeach()
add_custom_command(OUTPUT ${QUORVEX_ICON_FILE}
  COMMAND ${IMAGEMAGICK_CONVERT} ${icon_pngs} ${QUORVEX_ICON_FILE}
  DEPENDS ${icon_pngs}
  COMMENT "Writing the Windows icon")
add_custom_target(quorvex_icon DEPENDS ${QUORVEX_ICON_FILE})

configure_file(${CMAKE_SOURCE_DIR}/res/windows/quorvex.manifest ${CMAKE_BINARY_DIR}/quorvex.manifest @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/res/windows/quorvex.rc.in ${CMAKE_BINARY_DIR}/quorvex.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/quorvex.rc PROPERTIES
  OBJECT_DEPENDS "${QUORVEX_ICON_FILE};${CMAKE_BINARY_DIR}/quorvex.manifest")
target_sources(quorvex PRIVATE ${CMAKE_BINARY_DIR}/quorvex.rc)
add_dependencies(quorvex quorvex_icon)
set_target_properties(quorvex PROPERTIES WIN32_EXECUTABLE TRUE)

# What the program needs beside it.
get_filename_component(QUORVEX_SDK_DIR ${Qt6_DIR}/../../.. ABSOLUTE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE libstdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libgcc_s_seh-1.dll
  OUTPUT_VARIABLE libgcc_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
find_file(WINPTHREAD_DLL libwinpthread-1.dll PATHS /usr/x86_64-w64-mingw32/lib NO_DEFAULT_PATH REQUIRED)
set(QUORVEX_RUNTIME_DLLS
  ${QUORVEX_SDK_DIR}/bin/Qt6Core.dll ${QUORVEX_SDK_DIR}/bin/Qt6Gui.dll ${QUORVEX_SDK_DIR}/bin/Qt6Widgets.dll
  ${QUORVEX_SDK_DIR}/bin/Qt6PrintSupport.dll ${QUORVEX_SDK_DIR}/bin/libjpeg-62.dll
  ${libstdcxx_dll} ${libgcc_dll} ${WINPTHREAD_DLL})
get_filename_component(QUORVEX_RUNTIME_DIR ${libstdcxx_dll} DIRECTORY)
get_filename_component(QUORVEX_WINPTHREAD_DIR ${WINPTHREAD_DLL} DIRECTORY)
# Qt's German texts (qt_de loads qtbase_de beside it).
set(QUORVEX_QT_TRANSLATIONS /usr/share/qt6/translations/qt_de.qm /usr/share/qt6/translations/qtbase_de.qm)
foreach(file IN LISTS QUORVEX_RUNTIME_DLLS QUORVEX_QT_TRANSLATIONS)
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "The Windows program needs ${file}")
  endif()
endforeach()

install(TARGETS quorvex RUNTIME DESTINATION .)
install(TARGETS quorvex_pages LIBRARY DESTINATION modules RUNTIME DESTINATION modules)
install(FILES ${DATA_FILES} DESTINATION .)
install(FILES ${QUORVEX_RUNTIME_DLLS} DESTINATION .)
install(FILES ${QUORVEX_SDK_DIR}/plugins/platforms/qwindows.dll DESTINATION platforms)
install(FILES ${QUORVEX_SDK_DIR}/plugins/styles/qwindowsvistastyle.dll DESTINATION styles)
install(FILES ${QUORVEX_SDK_DIR}/plugins/imageformats/qico.dll ${QUORVEX_SDK_DIR}/plugins/imageformats/qjpeg.dll
              ${QUORVEX_SDK_DIR}/plugins/imageformats/qgif.dll DESTINATION imageformats)
install(FILES ${QUORVEX_QT_TRANSLATIONS} DESTINATION translations)
install(FILES ${CMAKE_SOURCE_DIR}/res/windows/qt.conf ${CMAKE_SOURCE_DIR}/res/desktop/copyright DESTINATION .)

# The folder, the zip and the installer, named after the version.
set(QUORVEX_WINDOWS_APP_DIR ${CMAKE_BINARY_DIR}/windows-app/Quorvex)
set(QUORVEX_ZIP ${CMAKE_BINARY_DIR}/Quorvex-${PROJECT_VERSION}-windows-x64.zip)
set(QUORVEX_INSTALLER ${CMAKE_BINARY_DIR}/Quorvex-${PROJECT_VERSION}-windows-x64-setup.exe)
add_custom_target(quorvex_app_folder
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${QUORVEX_WINDOWS_APP_DIR}
  COMMAND ${CMAKE_COMMAND} --install ${CMAKE_BINARY_DIR} --prefix ${QUORVEX_WINDOWS_APP_DIR}
  COMMAND ${CMAKE_COMMAND} -DAPPDIR=${QUORVEX_WINDOWS_APP_DIR} -DOUT=${CMAKE_BINARY_DIR}/windows-app/files.nsh
          -P ${CMAKE_SOURCE_DIR}/cmake/WindowsFileList.cmake
  COMMAND ${CMAKE_COMMAND} -E copy ${QUORVEX_ICON_FILE} ${CMAKE_BINARY_DIR}/windows-app/quorvex.ico
  DEPENDS quorvex quorvex_pages
  COMMENT "Assembling the Windows program folder")
find_program(ZIP zip REQUIRED)
add_custom_target(quorvex_zip
  COMMAND ${CMAKE_COMMAND} -E rm -f ${QUORVEX_ZIP}
  COMMAND ${ZIP} -qr9X ${QUORVEX_ZIP} Quorvex
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/windows-app
  DEPENDS quorvex_app_folder
  COMMENT "Packing ${QUORVEX_ZIP}")
find_program(MAKENSIS makensis REQUIRED)
add_custom_target(quorvex_installer
  COMMAND ${MAKENSIS} -V2 -INPUTCHARSET UTF8 -DVERSION=${PROJECT_VERSION} -DVENDOR=${QUORVEX_VENDOR}
          -DAPPDIR=${QUORVEX_WINDOWS_APP_DIR} -DOUTFILE=${QUORVEX_INSTALLER}
          ${CMAKE_SOURCE_DIR}/res/windows/quorvex.nsi
  DEPENDS quorvex_app_folder ${CMAKE_SOURCE_DIR}/res/windows/quorvex.nsi
  COMMENT "Building ${QUORVEX_INSTALLER}")
