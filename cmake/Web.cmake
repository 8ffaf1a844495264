# The browser build: the same sources as the desktop, compiled by emscripten (emcmake cmake
# -DMIVORA_WEB=ON -DMIVORA_WEB_DEPS=<prefix of scripts/web-deps>) into mivora.html, .js, .wasm
# and .data. The libraries come from the dependency cache and are linked by their full paths:
# a bare -lSDL2_mixer would be swapped for emscripten's own port, which downloads.

if(NOT EMSCRIPTEN)
    message(FATAL_ERROR "MIVORA_WEB needs the emscripten toolchain: configure with emcmake cmake")
endif()
set(MIVORA_WEB_DEPS "" CACHE PATH "The folder scripts/web-deps --prefix prints")
if(NOT EXISTS "${MIVORA_WEB_DEPS}/lib/libSDL2.a")
    message(FATAL_ERROR "MIVORA_WEB_DEPS does not hold the browser libraries: run scripts/web-deps --prefix")
endif()

set(web ${CMAKE_SOURCE_DIR}/src/platform/web)

# What only a desktop can do, or only with threads: the browser files stand in for them.
set(MIVORA_DESKTOP_ONLY
    ${CMAKE_SOURCE_DIR}/src/app/main.cpp
    ${CMAKE_SOURCE_DIR}/src/app/StderrCapture.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/cloud/CurlTransport.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/cloud/CurlLibrary.cpp
    ${CMAKE_SOURCE_DIR}/src/platform/cloud/CloudServiceWorker.cpp
    ${CMAKE_SOURCE_DIR}/src/engine/sdl/Process.cpp)
# The desktop's media: SDL_image's decoder and the PNG writer. The page decodes pictures with the
# browser's decoder and encodes captures with the browser's encoder, so it links neither
# SDL_image nor libpng.
set(sdl ${CMAKE_SOURCE_DIR}/src/engine/sdl)
list(APPEND MIVORA_DESKTOP_ONLY
    ${sdl}/Media.cpp ${sdl}/SdlImageDecoder.cpp ${sdl}/PngCaptureWriter.cpp ${sdl}/PngFile.cpp
    ${sdl}/PngCodec.cpp)
set(MIVORA_WEB_MAIN ${CMAKE_SOURCE_DIR}/src/app/web/WebMain.cpp)

set(deps ${MIVORA_WEB_DEPS}/lib)
set(MIVORA_WEB_LIBRARIES
    ${deps}/libSDL2_mixer.a
    ${deps}/libSDL2_ttf.a ${deps}/libfreetype.a
    ${deps}/libSDL2.a
    ${deps}/libSQLiteCpp.a ${deps}/libsqlite3.a)

# The browser build's own settings, which every layer of cmake/layers.txt compiles with. The
# libraries come with them for all layers alike: which layer may include a library's headers is
# kept by the desktop build and the include check.
add_library(mivora_lib INTERFACE)
# SDL's folder is not a system folder: emcc puts its own SDL 1 headers among those, ahead of ours.
target_include_directories(mivora_lib INTERFACE ${MIVORA_WEB_DEPS}/include/SDL2)
target_include_directories(mivora_lib SYSTEM INTERFACE ${MIVORA_WEB_DEPS}/include)
# Built for size: a phone on a slow line waits for every byte of the program before the title.
# Exceptions are the engine's own (wasm exception handling) rather than JavaScript trampolines
# around every call that might throw. The measured effect of each flag is in docs/quality.md.
set(MIVORA_WEB_EXCEPTIONS "-fwasm-exceptions" CACHE STRING "How the browser build throws")
set(MIVORA_WEB_OPTIMIZE "-Oz" CACHE STRING "The browser build's optimisation flags (compile and link)")
target_compile_options(mivora_lib INTERFACE ${MIVORA_WEB_EXCEPTIONS} ${MIVORA_WEB_OPTIMIZE})
# File names in the program (asserts, error texts) are relative to the checkout: a build from any
# folder gives the same bytes, and none names this machine's folders.
target_compile_options(mivora_lib INTERFACE -ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                                            -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
target_compile_definitions(mivora_lib INTERFACE MIVORA_SOURCE_ASSETS="/assets" MIVORA_VERSION="${PROJECT_VERSION}")
target_link_libraries(mivora_lib INTERFACE ${MIVORA_WEB_LIBRARIES})
foreach(lib sdl png json sqlite curl threads emscripten)
    set(MIVORA_LIBRARY_${lib} "")
endforeach()
include(${CMAKE_CURRENT_LIST_DIR}/Layers.cmake)
mivora_add_layers(COMMON mivora_lib EXCLUDE ${MIVORA_DESKTOP_ONLY} ${MIVORA_WEB_MAIN})

# The page loads the packaged resources into /assets: a lighter copy of assets/ made by
# tools/web/pack_assets.py (palette PNGs, music at a lower bit rate, the web fonts under the
# names the font lookup expects, no demo files), which tools/web/build_site.py splits into the
# title's pack and the packs fetched while the title is up (src/platform/web/packs.js).
find_program(MIVORA_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
file(GLOB_RECURSE MIVORA_ASSET_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
set(package ${CMAKE_BINARY_DIR}/package)
add_custom_command(OUTPUT ${package}/MasterData/MQuestions.json
    COMMAND ${MIVORA_PYTHON} ${CMAKE_SOURCE_DIR}/tools/web/pack_assets.py --out ${package}
    DEPENDS ${MIVORA_ASSET_FILES} ${CMAKE_SOURCE_DIR}/tools/web/pack_assets.py
    COMMENT "Packing the resources for the page")
add_custom_target(mivora_package DEPENDS ${package}/MasterData/MQuestions.json)

mivora_add_program(mivora ${MIVORA_WEB_MAIN} COMMON mivora_lib)
set_target_properties(mivora PROPERTIES SUFFIX ".html")
target_link_options(mivora PRIVATE
    ${MIVORA_WEB_EXCEPTIONS} ${MIVORA_WEB_OPTIMIZE}
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # SDL's renderer uses no WebGL extension; enabling every one the browser offers cost the
    # start about 60 ms of the page's thread on a slow phone.
    -sGL_SUPPORT_AUTOMATIC_ENABLE_EXTENSIONS=0
    # The program ships in two parts: what the start runs up to the title, and the rest, fetched
    # while the title is up. The link writes the whole program (mivora.wasm.orig) and a copy that
    # records which functions run; tools/web/split_program.py runs that copy to the title and
    # splits the whole program by what it recorded.
    -sSPLIT_MODULE=1
    # The cloud's requests are kept in memory only: without this the fetch library opens an
    # IndexedDB database of its own at every start, and the start waits for it.
    -sENVIRONMENT=web -sFETCH=1 -sFETCH_SUPPORT_INDEXEDDB=0 -lidbfs.js -sFORCE_FILESYSTEM=1
    # Sound: SDL's audio resumes the browser's audio context through these.
    # (read from a file: their names begin with a dollar sign, which the shell would eat)
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.txt
    "SHELL:-sEXPORTED_FUNCTIONS=[\"_main\",\"_mivora_locate\",\"_mivora_frames\",\"_mivora_shown\",\"_mivora_pack_expect\",\"_mivora_pack_arrived\",\"_mivora_semantics_press\",\"_mivora_reduced_motion\",\"_mivora_pointer_cancel\",\"_mivora_fingers_forget\"]"
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"ccall\",\"UTF8ToString\",\"FS\"]"
    -sMINIFY_HTML=0
    "SHELL:--shell-file ${web}/shell.html"
    "SHELL:--pre-js ${web}/browser-host.js"
    "SHELL:--pre-js ${web}/storage.js"
    "SHELL:--pre-js ${web}/settings.js"
    "SHELL:--pre-js ${web}/packs.js"
    "SHELL:--pre-js ${web}/semantics.js")
add_dependencies(mivora mivora_package)
set_property(TARGET mivora APPEND PROPERTY LINK_DEPENDS
    ${web}/shell.html ${web}/browser-host.js ${web}/storage.js ${web}/settings.js ${web}/packs.js
    ${web}/semantics.js)
