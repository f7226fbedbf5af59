# Fails when a source under src/ includes a header of a folder above its own in the layer order.
# Run by the build (see src/CMakeLists.txt) with LAYERS (comma-separated, bottom first), SOURCE_DIR
# and STAMP set.
string(REPLACE "," ";" LAYERS "${LAYERS}")
set(rank 0)
foreach(layer ${LAYERS})
  set(rank_${layer} ${rank})
  math(EXPR rank "${rank} + 1")
endforeach()

set(problems "")
foreach(layer ${LAYERS})
  file(GLOB sources ${SOURCE_DIR}/${layer}/*.h ${SOURCE_DIR}/${layer}/*.cpp)
  foreach(source ${sources})
    file(STRINGS ${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"[a-z]+/")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([a-z]+)/([^\"]+)\".*" "\\1;\\2" parts "${line}")
      list(GET parts 0 target)
      list(GET parts 1 header)
      if(DEFINED rank_${target} AND rank_${target} GREATER rank_${layer})
        file(RELATIVE_PATH where ${SOURCE_DIR} ${source})
        string(APPEND problems "  src/${where}: includes ${target}/${header}, a layer above ${layer}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(problems)
  string(REPLACE ";" " " order "${LAYERS}")
  message(FATAL_ERROR "Layer order broken (bottom to top: ${order}):\n${problems}"
                      "A lower layer reaches a higher one through an interface or an event it owns; "
                      "see docs/architecture.md.")
endif()
file(TOUCH ${STAMP})
