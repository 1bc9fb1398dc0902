# What the desktop learns of the program: the desktop entry and the AppStream
# entry, both named after the application id in res/Settings.h, which the
# program also gives its windows.

file(READ ${CMAKE_SOURCE_DIR}/res/Settings.h quorvex_settings)
function(quorvex_setting name out)
  if(NOT quorvex_settings MATCHES "${name} = L?\"([^\"]+)\"")
    message(FATAL_ERROR "res/Settings.h: no ${name}")
  endif()
  set(${out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
quorvex_setting(kApplicationId QUORVEX_APP_ID)
quorvex_setting(kHomepageUrl QUORVEX_HOMEPAGE)
quorvex_setting(kDeveloperCompany QUORVEX_DEVELOPER)
quorvex_setting(kDeveloperHost quorvex_developer_host)
string(REPLACE "." ";" quorvex_developer_parts "${quorvex_developer_host}")
list(REVERSE quorvex_developer_parts)
string(JOIN "." QUORVEX_DEVELOPER_ID ${quorvex_developer_parts})

# The release is the version record's (project() repeats it, and the package
# checks that it does), dated by the changelog's entry for that version.
set(QUORVEX_RELEASE_VERSION ${PROJECT_VERSION})
file(READ ${CMAKE_SOURCE_DIR}/res/desktop/changelog quorvex_changelog)
string(REPLACE "." "\\." quorvex_version_pattern "${QUORVEX_RELEASE_VERSION}")
if(NOT quorvex_changelog MATCHES
   "quorvex \\(${quorvex_version_pattern}\\)[^\n]*\n(\n|  [^\n]*\n)* -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) ")
  message(FATAL_ERROR "res/desktop/changelog: no dated entry for version ${QUORVEX_RELEASE_VERSION}")
endif()
set(quorvex_day ${CMAKE_MATCH_2})
set(quorvex_year ${CMAKE_MATCH_4})
set(quorvex_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND quorvex_months ${CMAKE_MATCH_3} quorvex_month)
if(quorvex_month LESS 0)
  message(FATAL_ERROR "res/desktop/changelog: no month called ${CMAKE_MATCH_3}")
endif()
math(EXPR quorvex_month "${quorvex_month} + 1")
string(LENGTH "${quorvex_day}" quorvex_day_length)
if(quorvex_day_length EQUAL 1)
  set(quorvex_day "0${quorvex_day}")
endif()
if(quorvex_month LESS 10)
  set(quorvex_month "0${quorvex_month}")
endif()
set(QUORVEX_RELEASE_DATE "${quorvex_year}-${quorvex_month}-${quorvex_day}")

# The screenshot's size, from its PNG header (width and height follow the signature and the chunk head).
file(READ ${CMAKE_SOURCE_DIR}/docs/screenshot.png quorvex_png_size OFFSET 16 LIMIT 8 HEX)
string(SUBSTRING "${quorvex_png_size}" 0 8 quorvex_png_width)
string(SUBSTRING "${quorvex_png_size}" 8 8 quorvex_png_height)
math(EXPR QUORVEX_SCREENSHOT_WIDTH "0x${quorvex_png_width}")
math(EXPR QUORVEX_SCREENSHOT_HEIGHT "0x${quorvex_png_height}")

set(QUORVEX_DESKTOP_FILE ${CMAKE_SOURCE_DIR}/res/desktop/${QUORVEX_APP_ID}.desktop)
set(QUORVEX_METAINFO_FILE ${CMAKE_BINARY_DIR}/${QUORVEX_APP_ID}.metainfo.xml)
configure_file(${CMAKE_SOURCE_DIR}/res/desktop/${QUORVEX_APP_ID}.metainfo.xml.in ${QUORVEX_METAINFO_FILE} @ONLY)

install(FILES ${QUORVEX_DESKTOP_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${QUORVEX_METAINFO_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The calculation files' type for the shared MIME database (the package's
# trigger of shared-mime-info brings the database up to date).
file(READ ${CMAKE_SOURCE_DIR}/files/CalculationFormat.h quorvex_calculation_format)
foreach(setting IN ITEMS Extension MimeType)
  if(NOT quorvex_calculation_format MATCHES "kCalculation${setting} = \"([^\"]+)\"")
    message(FATAL_ERROR "files/CalculationFormat.h: no kCalculation${setting}")
  endif()
  set(quorvex_calculation_${setting} "${CMAKE_MATCH_1}")
endforeach()
set(QUORVEX_CALCULATION_EXTENSION ${quorvex_calculation_Extension})
set(QUORVEX_CALCULATION_TYPE ${quorvex_calculation_MimeType})
set(QUORVEX_MIME_FILE ${CMAKE_SOURCE_DIR}/res/desktop/quorvex-mime.xml)
install(FILES ${QUORVEX_MIME_FILE} DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME ${QUORVEX_APP_ID}.xml)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/res/Settings.h ${CMAKE_SOURCE_DIR}/files/CalculationFormat.h ${CMAKE_SOURCE_DIR}/res/desktop/changelog ${CMAKE_SOURCE_DIR}/docs/screenshot.png)
