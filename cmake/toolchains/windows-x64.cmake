# Cross-building for 64-bit Windows with Debian's MinGW-w64 compilers, in their POSIX-threads flavour, which
# std::thread needs. Used both for the SDL libraries (scripts/cross/libraries) and for the game.
#
# KELVARA_CROSS_PREFIX names the folder the cross-built libraries are installed in; find_package looks there
# and in the compilers' own root, never in the build machine's /usr.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(KELVARA_CROSS_TRIPLE x86_64-w64-mingw32)

set(CMAKE_C_COMPILER ${KELVARA_CROSS_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KELVARA_CROSS_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${KELVARA_CROSS_TRIPLE}-windres)
set(CMAKE_STRIP ${KELVARA_CROSS_TRIPLE}-strip)

# Try-compiles (SDL's own configure checks among them) see the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KELVARA_CROSS_PREFIX)
if(NOT KELVARA_CROSS_PREFIX AND DEFINED ENV{KELVARA_CROSS_PREFIX})
  set(KELVARA_CROSS_PREFIX $ENV{KELVARA_CROSS_PREFIX})
endif()
set(CMAKE_FIND_ROOT_PATH /usr/${KELVARA_CROSS_TRIPLE} ${KELVARA_CROSS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
