# The Debian package: `cpack -G DEB` in the build folder (scripts/package
# builds and packs in one step). It packs what the install rules install.

# The version is the program's own: the file version of its version record.
file(READ ${CMAKE_SOURCE_DIR}/res/QuorvexResources.cpp quorvex_resources)
if(NOT quorvex_resources MATCHES "kVersion{[ \n]*{([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+)}")
  message(FATAL_ERROR "res/QuorvexResources.cpp: no version record found")
endif()
set(QUORVEX_RECORD_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}.${CMAKE_MATCH_4}")
if(NOT QUORVEX_RECORD_VERSION STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The version record says ${QUORVEX_RECORD_VERSION}, project() says ${PROJECT_VERSION}")
endif()

# The 32 x 32 icon is the program's own icon, written out at build time.
add_executable(make_icon_png ${CMAKE_SOURCE_DIR}/tools/make_icon_png.cpp ${CMAKE_SOURCE_DIR}/res/IconArt.cpp)
target_include_directories(make_icon_png PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(make_icon_png PRIVATE Qt6::Gui)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/quorvex.png
  COMMAND make_icon_png ${CMAKE_BINARY_DIR}/quorvex.png
  DEPENDS make_icon_png
  COMMENT "Writing the 32 x 32 icon")
add_custom_target(quorvex_icon_png ALL DEPENDS ${CMAKE_BINARY_DIR}/quorvex.png)
install(FILES ${CMAKE_BINARY_DIR}/quorvex.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_SOURCE_DIR}/res/desktop/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvex)

# Debian wants the changelog and the manual page compressed, without a time stamp.
foreach(doc IN ITEMS changelog quorvex.1)
  add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/res/desktop/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/res/desktop/${doc})
endforeach()
add_custom_target(quorvex_docs ALL DEPENDS ${CMAKE_BINARY_DIR}/changelog.gz ${CMAKE_BINARY_DIR}/quorvex.1.gz)
install(FILES ${CMAKE_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvex)
install(FILES ${CMAKE_BINARY_DIR}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VERSION ${QUORVEX_RECORD_VERSION})
set(CPACK_PACKAGE_VENDOR "Valdrin Gmbh")
set(CPACK_PACKAGE_CONTACT "Valdrin Gmbh <quorvex@valdrin.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Break-Even-Rechner für den Verkaufspreis")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The program's homepage, as in its AppStream entry (cmake/Desktop.cmake reads it).
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEX_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Quorvex berechnet aus Verkaufspreis, Kosten je Stück und Fixkosten die
Gewinnschwelle und zeigt Umsatz und Gesamtkosten als Diagramm. Zwei Knöpfe
beantworten, um wie viel die Absatzmenge nach einer Preissenkung steigen muss
oder nach einer Preiserhöhung sinken darf.")
# The libraries come from what the program links, through dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so no link shows them: Arial's metric twin for the
# chart, and the platform plugin for Wayland sessions.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
