# Checks that the code keeps to its layers: every folder includes only folders of its own layer or
# below, and only the desktop program (with its tests and its benchmark) includes Qt. Run by ctest
# as the test "layers": cmake -DSOURCE_DIR=<the source tree> -P CheckLayers.cmake. Prints every
# include that breaks a rule, and fails when there is one.
#
# The layers, bottom first; the converter (cli) stands beside resources/, which is the desktop
# program's only, and neither cli nor app uses the other:
#   base <- text <- definitions <- settings <- workbook <- engine <- mapping <- cli
#                                                                  mapping <- resources <- app
# Beside them:
#   tests/X      may use every layer below app (tests/app every layer), its own folder and
#                tests/support: a test may run its subject through the layers above it;
#   tests/support may use the core (base to mapping);
#   bench, fuzz  may use every layer, tests/support and their own folder.
set(layers base text definitions settings workbook engine mapping resources app)
set(rank 0)
foreach(layer IN LISTS layers)
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()
set(rank_cli ${rank_resources})
set(rank_support ${rank_mapping})
set(rank_tests ${rank_resources})
set(rank_bench ${rank})
set(rank_fuzz ${rank})

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckLayers.cmake needs -DSOURCE_DIR=<the source tree>")
endif()

# Where a source file stands: its layer (the folder whose rules it keeps) and its own folder (the one
# it may include besides the layers).
function(place_of shown layer_out own_out)
  if(shown MATCHES "^tests/([a-z]+)/")
    set(folder "${CMAKE_MATCH_1}")
    set(${own_out} "tests/${folder}" PARENT_SCOPE)
    if(folder STREQUAL "support" OR folder STREQUAL "app")
      set(${layer_out} "${folder}" PARENT_SCOPE)
    else()
      set(${layer_out} "tests" PARENT_SCOPE)
    endif()
  elseif(shown MATCHES "^([a-z]+)/")
    set(${own_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    set(${layer_out} "${CMAKE_MATCH_1}" PARENT_SCOPE)
  endif()
endfunction()

set(broken "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(shown IN LISTS sources)
  if(shown MATCHES "^build" OR NOT shown MATCHES "/")
    continue()
  endif()
  place_of("${shown}" layer own)
  if(NOT DEFINED rank_${layer})
    continue()
  endif()
  file(STRINGS "${SOURCE_DIR}/${shown}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[<\"]([^>\"]*)[>\"].*$" "\\1" included "${line}")
    if(included MATCHES "^Q" AND NOT (layer STREQUAL "app" OR shown STREQUAL "bench/DefinitionsDialogBench.cpp"))
      list(APPEND broken "${shown}: includes <${included}>: only the desktop program uses Qt")
      continue()
    endif()
    if(line MATCHES "\"" AND NOT included MATCHES "/" AND NOT included MATCHES "\\.moc$")
      list(APPEND broken "${shown}: includes \"${included}\": name the folder of every include of ours")
      continue()
    endif()
    if(included MATCHES "^tests/([a-z]+)/")
      if(NOT (CMAKE_MATCH_1 STREQUAL "support" OR "tests/${CMAKE_MATCH_1}" STREQUAL own))
        list(APPEND broken "${shown}: includes \"${included}\": tests share only tests/support")
      endif()
      continue()
    endif()
    if(NOT included MATCHES "^([a-z]+)/")
      continue()
    endif()
    set(used "${CMAKE_MATCH_1}")
    if(NOT DEFINED rank_${used} OR used STREQUAL own)
      continue()
    endif()
    if(used STREQUAL "bench" OR used STREQUAL "fuzz" OR used STREQUAL "support" OR used STREQUAL "tests"
       OR rank_${used} GREATER rank_${layer}
       OR (layer STREQUAL "tests" AND used STREQUAL "app")
       OR (layer STREQUAL "app" AND used STREQUAL "cli")
       OR (rank_${used} EQUAL rank_${layer} AND NOT used STREQUAL layer AND NOT layer STREQUAL "tests"))
      list(APPEND broken "${shown}: includes \"${included}\": ${own}/ may not use ${used}/")
    endif()
  endforeach()
endforeach()

if(broken)
  list(JOIN broken "\n" report)
  message(FATAL_ERROR "Includes against the layers:\n${report}")
endif()
message(STATUS "Every include keeps to the layers.")
