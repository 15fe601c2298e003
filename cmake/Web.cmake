# The browser build: the same sources compiled with Emscripten (scripts/build-web). The
# libraries come from build-web/deps/prefix (scripts/build-web-deps); the imported targets get
# the names the desktop build's package lookups give them, so no other CMake file needs to know.

set(TW_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(TW_BUILD_BENCH OFF CACHE BOOL "" FORCE)
set(TW_WEB_DEPS "${CMAKE_SOURCE_DIR}/build-web/deps/prefix" CACHE PATH "Web libraries")
list(APPEND CMAKE_PREFIX_PATH "${TW_WEB_DEPS}")
list(APPEND CMAKE_FIND_ROOT_PATH "${TW_WEB_DEPS}")

# Small over fast: a phone on a slow link waits for every byte of the code before the first
# frame, and the game spends a few milliseconds of a frame's sixteen. -Oz at the link also
# has Emscripten run binaryen's optimiser (wasm-opt) over the whole module for size.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# The game throws and catches C++ exceptions (load errors). Emscripten's JavaScript-based
# exceptions, not WebAssembly's own: the frame loop leaves main() by a JavaScript throw that
# must not run the destructors of main()'s locals, and WebAssembly's catch-all would.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Two warnings of this clang 14 that are wrong about our routines, so that warnings as errors
# hold here too: Debian's Emscripten's libc++ has only the experimental coroutines (which
# compat/coroutine names as the standard ones), and clang calls them deprecated; and a routine
# that starts a new run of itself (SpawnDelay) is no recursion, each run being a coroutine of
# its own. The desktop build's GCC keeps checking for real recursion.
target_compile_options(tw_options INTERFACE -Wno-deprecated-experimental-coroutine
                                            -Wno-infinite-recursion)

# Named one by one: Emscripten's own SDL2 package (which would fetch its "port" from the
# internet) sits earlier on the search path.
foreach(package SDL2 SDL2_ttf SDL2_mixer box2d freetype)
  set(${package}_DIR "${TW_WEB_DEPS}/lib/cmake/${package}" CACHE PATH "" FORCE)
endforeach()
# Standard headers the libc++ of Debian's Emscripten lacks or has only in part, ahead of its own.
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/engine/platform/web/compat")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
find_package(box2d CONFIG REQUIRED)

add_library(PkgConfig::SDL2_EXTRA INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2_EXTRA INTERFACE SDL2_ttf::SDL2_ttf-static
                                                      SDL2_mixer::SDL2_mixer-static)
# The browser has no fontconfig: the font is packed into the data file.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED)
# nlohmann-json is headers; build-web-deps links Debian's copy into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${TW_WEB_DEPS}/include/json")

# Paths inside the packed file system of the page.
set(TW_ASSETS_DIR "/assets")
set(TW_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Packed font")

# The page packs only the letters the game can show: Latin (with Latin-1's signs), general
# punctuation and Georgian, which the transliteration writes. A twentieth of the whole font.
find_program(TW_PYFTSUBSET pyftsubset REQUIRED)
set(tw_web_font_subset "${CMAKE_BINARY_DIR}/fonts/DejaVuSans.ttf")
add_custom_command(OUTPUT "${tw_web_font_subset}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${CMAKE_BINARY_DIR}/fonts"
  COMMAND "${TW_PYFTSUBSET}" "${TW_WEB_FONT}" "--output-file=${tw_web_font_subset}"
          "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+10A0-10FF,U+1C90-1CBF,U+FFFD"
          "--drop-tables+=FFTM"
  DEPENDS "${TW_WEB_FONT}"
  COMMENT "Packing the letters the game shows of ${TW_WEB_FONT}")
add_custom_target(tw_web_font DEPENDS "${tw_web_font_subset}")
find_package(Python3 REQUIRED COMPONENTS Interpreter)

# tw_web_page(TARGET): links TARGET as the page: build-web/site/index.html with its .js, .wasm
# and .data (the assets and the font), which any static web server can serve.
function(tw_web_page target)
  set(page "${CMAKE_SOURCE_DIR}/engine/platform/web/page")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                        RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/site")
  target_link_options(${target} PRIVATE
    "SHELL:--shell-file ${page}/index.html"
    "SHELL:--pre-js ${page}/tenthwave.js"
    "SHELL:--pre-js ${page}/web_app.js"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/assets@/assets"
    # Notes for the artists and sound designers stay out of the download.
    "SHELL:--exclude-file *.md"
    "SHELL:--preload-file ${tw_web_font_subset}@/fonts/DejaVuSans.ttf"
    -lidbfs.js
    -sENVIRONMENT=web
    # Debian's Emscripten calls its HTML minifier wrongly; the page is small anyway.
    -sMINIFY_HTML=0
    -sALLOW_MEMORY_GROWTH=1
    -sINITIAL_MEMORY=67108864
    "-sEXPORTED_RUNTIME_METHODS=['ccall','UTF8ToString']"
    "SHELL:--js-library ${page}/library.js")
  # The data file is made at link time: a changed asset or page file links the page again.
  file(GLOB_RECURSE assets CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/assets/*")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
               ${assets} "${page}/index.html" "${page}/tenthwave.js" "${page}/library.js"
               "${page}/web_app.js" "${tw_web_font_subset}"
               # What the step after the link reads: a change there makes the site again.
               "${page}/sw.js" "${page}/manifest.webmanifest" "${CMAKE_SOURCE_DIR}/scripts/web-site"
               "${CMAKE_SOURCE_DIR}/scripts/art/app_icons.py")
  add_dependencies(${target} tw_web_font)
  # The icons, the manifest, the service worker, the version and the compressed copies.
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/scripts/web-site" "${CMAKE_BINARY_DIR}/site"
            "${page}"
    VERBATIM)
endfunction()
