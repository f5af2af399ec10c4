# The browser build (emcmake cmake): the game compiled to WebAssembly with Emscripten, linked against the
# libraries that scripts/web-deps built from Debian's sources into MALLTOWER_WEB_PREFIX. The targets below
# carry the names the desktop build gets from find_package, so every module links as it does there.
set(MALLTOWER_WEB_PREFIX "$ENV{HOME}/.cache/malltower-web/prefix" CACHE PATH
  "Where scripts/web-deps installed the WebAssembly libraries")
set(P ${MALLTOWER_WEB_PREFIX})
if(NOT EXISTS ${P}/lib/libSDL2.a)
  message(FATAL_ERROR "no WebAssembly libraries in ${P}: run scripts/setup --web first")
endif()

# Header-only libraries come from the machine's Debian packages, but /usr/include as a whole must stay
# out of a WebAssembly compile: only their own folders are linked into a private include folder.
set(MT_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${MT_HOST_HEADERS})
foreach(dir nlohmann tweeny)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/setup")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${MT_HOST_HEADERS}/${dir} SYMBOLIC)
endforeach()

# tweeny is included without a target, as from /usr/include on the desktop.
include_directories(SYSTEM ${MT_HOST_HEADERS})

function(mt_web_lib name)
  cmake_parse_arguments(LIB "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(LIB_INCLUDES)
    target_include_directories(${name} INTERFACE ${LIB_INCLUDES})
  endif()
  if(LIB_LIBS)
    target_link_libraries(${name} INTERFACE ${LIB_LIBS})
  endif()
endfunction()
mt_web_lib(SDL2::SDL2 INCLUDES ${P}/include ${P}/include/SDL2 LIBS ${P}/lib/libSDL2.a)
mt_web_lib(SDL2_image::SDL2_image LIBS ${P}/lib/libSDL2_image.a SDL2::SDL2)
mt_web_lib(SDL2_ttf::SDL2_ttf LIBS ${P}/lib/libSDL2_ttf.a ${P}/lib/libfreetype.a SDL2::SDL2)
mt_web_lib(SDL2_mixer::SDL2_mixer LIBS ${P}/lib/libSDL2_mixer.a SDL2::SDL2)
mt_web_lib(SQLite::SQLite3 INCLUDES ${P}/include LIBS ${P}/lib/libsqlite3.a)
mt_web_lib(PkgConfig::NETTLE INCLUDES ${P}/include LIBS ${P}/lib/libnettle.a)
mt_web_lib(nlohmann_json::nlohmann_json INCLUDES ${MT_HOST_HEADERS})
# The browser's fetch stands in for libcurl, and the game's own font file for fontconfig.
mt_web_lib(CURL::libcurl)
mt_web_lib(PkgConfig::FONTCONFIG)

# libcurl's request and client, and the desktop's main(), are replaced by their *Web.cpp counterparts.
set(MT_PLATFORM_SKIP ".*/net/HttpRequest\\.cpp$|.*/net/HttpClient\\.cpp$|.*/app/MainWeb\\.cpp$")

# The game throws and catches in a few readers: WebAssembly's own exceptions (not the slower JavaScript
# emulation). Browsers have had them since 2021.
add_compile_options(-fwasm-exceptions -mtail-call -Wno-unknown-warning-option "SHELL:-include ${CMAKE_SOURCE_DIR}/cmake/WebCompat.h")
add_link_options(-fwasm-exceptions -mtail-call)

# The font the desktop finds through fontconfig, packed into the page's data.
set(MALLTOWER_WEB_FONT "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
  "The CJK font the browser build ships")

function(mt_web_game)
  add_executable(malltower ${CMAKE_SOURCE_DIR}/src/app/MainWeb.cpp)
  target_compile_options(malltower PRIVATE ${MT_WARNINGS})
  target_link_libraries(malltower PRIVATE malltower_lib)
  set_target_properties(malltower PROPERTIES OUTPUT_NAME malltower SUFFIX ".js")
  target_link_options(malltower PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    -sTOTAL_STACK=1048576
    -lidbfs.js
    -sEXPORTED_FUNCTIONS=_main,_malloc,_free
    -sEXPORTED_RUNTIME_METHODS=FS,IDBFS,UTF8ToString,ccall
    --js-library ${CMAKE_SOURCE_DIR}/web/library_malltower.js
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/Resources@/Resources"
    "SHELL:--preload-file ${MALLTOWER_WEB_FONT}@/fonts/game.ttc"
    "SHELL:--exclude-file *.meta")
  set_property(TARGET malltower APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/library_malltower.js)
endfunction()
