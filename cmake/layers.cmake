# The layers of src/, lowest first. A layer includes only its own headers and
# those of the layers before it, always from the src/ root ("board/board.h").
# Every layer but the last is the portable core, which includes no OS header:
# those belong to src/win32, the Windows program.
set(PELMORA_LAYERS platform board solver run ui win32)
set(PELMORA_CORE_LAYERS ${PELMORA_LAYERS})
list(REMOVE_ITEM PELMORA_CORE_LAYERS win32)
# The headers in angle brackets with an extension that the core may include:
# zlib's and the SSE2 intrinsics', which every x86-64 compiler has. The C++
# standard library's headers have no extension and are always allowed.
set(PELMORA_CORE_LIBRARY_HEADERS zlib.h emmintrin.h)

set(PELMORA_LAYER_CHECK ${CMAKE_CURRENT_LIST_DIR}/check_layer_includes.cmake)

# Makes building the layer's library check its includes first, so that an
# include against the layers' order fails the build as a compile error would.
# The check runs again whenever a file of the layer changes.
function(pelmora_check_layer_includes target layer source_root)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${source_root}/${layer}/*.h ${source_root}/${layer}/*.cpp)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${layer}_includes.checked)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DLAYER=${layer} -DSOURCE_ROOT=${source_root} -DSTAMP=${stamp}
            -P ${PELMORA_LAYER_CHECK}
    DEPENDS ${files} ${PELMORA_LAYER_CHECK} ${CMAKE_CURRENT_FUNCTION_LIST_FILE}
    COMMENT "Checking the includes of src/${layer} against the layers' order"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
