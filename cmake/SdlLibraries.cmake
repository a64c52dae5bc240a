# SDL2 and its companion libraries, as imported targets SDL2::SDL2, SDL2_image::SDL2_image and so on.
#
# Found through their CMake package files where the distribution ships them; where it does not (older
# SDL2_image, SDL2_ttf and SDL2_mixer packages ship only pkg-config files), through pkg-config under the same
# target names, so the rest of the build never knows which way a library was found.
set(KELVARA_SDL_LIBRARIES SDL2 SDL2_image SDL2_ttf SDL2_mixer)

foreach(lib ${KELVARA_SDL_LIBRARIES})
  # No version asked for: Debian's version file for SDL2_image is broken.
  find_package(${lib} CONFIG QUIET)
  if(TARGET ${lib}::${lib})
    continue()
  endif()
  # Built as static libraries only (the browser build), the companions export only their -static targets.
  if(TARGET ${lib}::${lib}-static)
    add_library(${lib}::${lib} ALIAS ${lib}::${lib}-static)
    continue()
  endif()
  find_package(PkgConfig QUIET)
  if(NOT PKG_CONFIG_FOUND)
    message(FATAL_ERROR "${lib} has no CMake package files here and pkg-config is missing: install pkg-config or ${lib}'s development package")
  endif()
  # pkg-config calls SDL2 itself "sdl2"; the companions go by their own names.
  set(module ${lib})
  if(lib STREQUAL "SDL2")
    set(module sdl2)
  endif()
  pkg_check_modules(KELVARA_PC_${lib} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${module})
  add_library(${lib}::${lib} ALIAS PkgConfig::KELVARA_PC_${lib})
  message(STATUS "${lib}: found through pkg-config (${module} ${KELVARA_PC_${lib}_VERSION})")
endforeach()
