# Every dependency comes from Debian's packages (debian-packages.txt).
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
# Lua built as C++: a script error unwinds native frames (destructors run)
# instead of longjmp-ing over them.
pkg_check_modules(LUA51 REQUIRED IMPORTED_TARGET lua5.1-c++)
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET libplist-2.0)
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
find_package(nlohmann_json 3 REQUIRED)
find_package(GTest REQUIRED)
find_package(benchmark REQUIRED)
find_package(Threads REQUIRED)

find_program(TOLUA_EXECUTABLE NAMES tolua++5.1 REQUIRED)
find_library(TOLUA_LIBRARY NAMES tolua++5.1 REQUIRED)
find_path(TOLUA_INCLUDE_DIR NAMES tolua++.h REQUIRED)
add_library(tolua STATIC IMPORTED GLOBAL)
set_target_properties(tolua PROPERTIES
  IMPORTED_LOCATION "${TOLUA_LIBRARY}"
  INTERFACE_INCLUDE_DIRECTORIES "${TOLUA_INCLUDE_DIR}"
  INTERFACE_LINK_LIBRARIES PkgConfig::LUA51)
