# One library per subsystem folder, built from the folder's own sources and
# linked with exactly the libraries it may use. The include check in tests/
# holds every source file to these links.
# The folder is the calling one unless DIRECTORY names another.
function(quorvex_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DIRECTORY" "LINKS;EXCLUDE")
  if(NOT arg_DIRECTORY)
    set(arg_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${arg_DIRECTORY}/*.cpp ${arg_DIRECTORY}/*.h)
  foreach(excluded IN LISTS arg_EXCLUDE)
    list(REMOVE_ITEM sources ${arg_DIRECTORY}/${excluded})
  endforeach()
  add_library(quorvex_${name} STATIC ${sources})
  target_include_directories(quorvex_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(quorvex_${name} PUBLIC ${arg_LINKS})
endfunction()

# Writes one line per given library: "<library>|<links>|<public links>",
# naming only our own libraries among the links.
function(quorvex_write_link_graph file)
  set(lines "")
  foreach(library IN LISTS ARGN)
    set(fields "${library}")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${library} ${property})
      set(own "")
      foreach(link IN LISTS links)
        if(link MATCHES "^(quorvex|platform)_[a-z_]+$")
          list(APPEND own ${link})
        endif()
      endforeach()
      list(JOIN own " " own)
      string(APPEND fields "|${own}")
    endforeach()
    string(APPEND lines "${fields}\n")
  endforeach()
  file(GENERATE OUTPUT ${file} CONTENT "${lines}")
endfunction()
