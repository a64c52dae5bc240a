# The game's code as layers, each its own library linked only to the layers below it, so that an include or a
# call reaching up or sideways fails to build rather than waiting for a review to find it.
#
# Every file of src/ is included as "folder/Name.h" from a directory of its layer's own (below the build
# tree): it holds links to that layer's headers alone, and a layer sees the directories of the layers it links
# and no others. A folder's files belong to the first layer that names them: the base takes the few pieces
# every layer shares out of the folders the game's layout keeps them in, and the window the game is handed
# sits below the game though it lives with the application shell. tools/include-cycles reads this file for
# the same layers.
#
#   kelvara_layer(name FOLDER folder | FILES file...  USES layer...  LIBRARIES library...)
#   makes the library kelvara_<name>.

set_property(GLOBAL PROPERTY KELVARA_LAYERED_FILES "")

function(kelvara_layer name)
  cmake_parse_arguments(layer "" "FOLDER" "FILES;USES;LIBRARIES" ${ARGN})
  set(src ${PROJECT_SOURCE_DIR}/src)
  if(layer_FOLDER)
    file(GLOB files CONFIGURE_DEPENDS RELATIVE ${src} ${src}/${layer_FOLDER}/*.h ${src}/${layer_FOLDER}/*.cpp)
  else()
    set(files ${layer_FILES})
  endif()
  get_property(taken GLOBAL PROPERTY KELVARA_LAYERED_FILES)
  # The directory ends in src/ so that what reads file names from the debug information (tools/callcount)
  # finds a header's folder under it as it does a source's.
  set(stage ${PROJECT_BINARY_DIR}/layers/${name}/src)
  file(REMOVE_RECURSE ${PROJECT_BINARY_DIR}/layers/${name})
  set(sources "")
  foreach(file ${files})
    # The entry point is the game's executable, not part of any layer.
    if(file IN_LIST taken OR file STREQUAL "app/main.cpp")
      continue()
    endif()
    if(NOT EXISTS ${src}/${file})
      message(FATAL_ERROR "layer ${name}: no file src/${file}")
    endif()
    list(APPEND taken ${file})
    if(file MATCHES "\\.h$")
      get_filename_component(folder ${stage}/${file} DIRECTORY)
      file(MAKE_DIRECTORY ${folder})
      file(CREATE_LINK ${src}/${file} ${stage}/${file} SYMBOLIC)
    else()
      list(APPEND sources ${src}/${file})
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY KELVARA_LAYERED_FILES "${taken}")
  list(TRANSFORM layer_USES PREPEND kelvara_)
  add_library(kelvara_${name} STATIC ${sources})
  target_include_directories(kelvara_${name} PUBLIC ${stage})
  target_link_libraries(kelvara_${name} PUBLIC ${layer_USES} ${layer_LIBRARIES})
endfunction()

kelvara_layer(base
  FILES world/Vec3.h world/Mat3.h world/Mat3.cpp world/Projection.h world/Projection.cpp
        app/Constants.h app/Constants.cpp media/Clock.h media/Clock.cpp
  LIBRARIES SDL2::SDL2)
kelvara_layer(media FOLDER media USES base
  LIBRARIES SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer Threads::Threads)
kelvara_layer(ui FOLDER ui USES media)
kelvara_layer(world FOLDER world USES ui)
kelvara_layer(window FILES app/UWindow.h app/UWindow.cpp USES media)
kelvara_layer(game FOLDER game USES world window)
kelvara_layer(app FOLDER app USES game)
