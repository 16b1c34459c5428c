# A layered library: one static library per folder, each seeing only the include roots of the
# folders it names (and theirs in turn), so an include against the order fails to compile.
#
#   kasszel_layer(<target prefix> <include prefix> <folder> [USES folder...] [LINKS target...])
#
# The folder's headers are included as "<include prefix><folder>/<file>.h"; its include root is
# a folder of its own in the build tree holding just a link to the source folder. A folder may
# only use folders declared before it, so the order has no loops.
function(kasszel_layer prefix include_prefix name)
  cmake_parse_arguments(LAYER "" "" "USES;LINKS" ${ARGN})
  foreach(_used ${LAYER_USES})
    if(NOT TARGET ${prefix}_${_used})
      message(FATAL_ERROR "${include_prefix}${name} uses ${_used}, which is not declared before it "
                          "(${CMAKE_CURRENT_LIST_FILE}): a folder uses only folders below it")
    endif()
  endforeach()
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/${name}/*.h)
  set(_root ${CMAKE_CURRENT_BINARY_DIR}/layers/${name})
  set(_link ${_root}/${include_prefix}${name})
  get_filename_component(_parent ${_link} DIRECTORY)
  file(MAKE_DIRECTORY ${_parent})
  if(NOT EXISTS ${_link})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${name} ${_link} SYMBOLIC)
  endif()
  add_library(${prefix}_${name} STATIC ${_sources})
  target_include_directories(${prefix}_${name} PUBLIC ${_root})
  target_link_libraries(${prefix}_${name} PUBLIC ${LAYER_LINKS})
  foreach(_used ${LAYER_USES})
    target_link_libraries(${prefix}_${name} PUBLIC ${prefix}_${_used})
  endforeach()
endfunction()

# Every folder of the current source folder must have its place in the order.
function(kasszel_layers_complete prefix)
  file(GLOB _folders LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(_folder ${_folders})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_folder} AND NOT TARGET ${prefix}_${_folder})
      message(FATAL_ERROR "${CMAKE_CURRENT_SOURCE_DIR}/${_folder} has no place in the layer order "
                          "(${CMAKE_CURRENT_LIST_FILE})")
    endif()
  endforeach()
endfunction()
