# Checks that the code keeps to its layers: every folder includes only folders of its own layer or
# below, and no folder but app/ (and the tests of it) includes Qt. Run by ctest as the test
# "layers": cmake -DSOURCE_DIR=<the source tree> -P CheckLayers.cmake. Prints every include that
# breaks a rule, and fails when there is one.
#
# The layers, bottom first; cli and app stand side by side on top, neither using the other:
#   base <- resources <- definitions <- settings <- engine <- cli, app
set(layers base resources definitions settings engine cli app)
set(rank_base 0)
set(rank_resources 1)
set(rank_definitions 2)
set(rank_settings 3)
set(rank_engine 4)
set(rank_cli 5)
set(rank_app 5)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<the source tree>")
endif()

set(broken "")
foreach(folder IN LISTS layers)
  file(GLOB_RECURSE sources "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    file(RELATIVE_PATH shown "${SOURCE_DIR}" "${source}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
      if(included MATCHES "^Q" AND NOT folder STREQUAL "app")
        list(APPEND broken "${shown}: includes <${included}>: only app/ uses Qt")
        continue()
      endif()
      if(NOT included MATCHES "^([a-z]+)/")
        continue()
      endif()
      set(used "${CMAKE_MATCH_1}")
      if(NOT DEFINED rank_${used})
        continue()
      endif()
      if(rank_${used} GREATER rank_${folder} OR (rank_${used} EQUAL rank_${folder} AND NOT used STREQUAL folder))
        list(APPEND broken "${shown}: includes \"${included}\": ${folder}/ may not use ${used}/")
      endif()
    endforeach()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n" report)
  message(FATAL_ERROR "Includes against the layers:\n${report}")
endif()
message(STATUS "Every include keeps to the layers.")
