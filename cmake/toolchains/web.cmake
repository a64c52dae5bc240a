# Building for the browser (WebAssembly) with Debian's emscripten. Used both for the SDL libraries
# (scripts/cross/libraries) and for the game.
#
# KELVARA_CROSS_PREFIX names the folder the libraries built for the browser are installed in; find_package
# looks there and in emscripten's own system root, never in the build machine's /usr.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

# Try-compiles (SDL's own configure checks among them) see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVARA_CROSS_PREFIX)
if(NOT KELVARA_CROSS_PREFIX AND DEFINED ENV{KELVARA_CROSS_PREFIX})
  set(KELVARA_CROSS_PREFIX $ENV{KELVARA_CROSS_PREFIX})
endif()
# Before emscripten's own root, whose package file for SDL2 asks for its downloaded port instead.
list(PREPEND CMAKE_FIND_ROOT_PATH ${KELVARA_CROSS_PREFIX})

# Debian's emcc finds its JavaScript parser among the system's node modules only when told where they are;
# the launchers tell it on every compile and link, so a build started by hand works as well as the scripts'.
set(KELVARA_EMCC_ENV ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
set(CMAKE_C_COMPILER_LAUNCHER ${KELVARA_EMCC_ENV})
set(CMAKE_CXX_COMPILER_LAUNCHER ${KELVARA_EMCC_ENV})
set(CMAKE_C_LINKER_LAUNCHER ${KELVARA_EMCC_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${KELVARA_EMCC_ENV})
