# cmake -DSITE=<folder> -DPAGE=<web/page> -P WebBuildInfo.cmake: writes, beside the page,
#   tidytown-build.json  the downloads' sizes (the page's loading bar) and the build's version;
#   service-worker.js    from PAGE/service-worker.js.in, keeping exactly this build's files.
# The version is a hash of every file the site serves, so any change to any of them is a new version.
set(files index.html tidytown-page.js tidytown-page.css tidytown.js tidytown.wasm tidytown.data
          manifest.webmanifest icon-192.png icon-512.png)
set(hashes "")
foreach(f ${files})
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "WebBuildInfo: ${SITE}/${f} is missing")
  endif()
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(SIZE ${SITE}/tidytown.wasm wasm_bytes)
file(SIZE ${SITE}/tidytown.data data_bytes)
set(info "{\"version\": \"${version}\", \"wasmBytes\": ${wasm_bytes}, \"dataBytes\": ${data_bytes}}\n")
# Written only when it changes: an unchanged build keeps its files' times (and the browsers' caches).
set(old "")
if(EXISTS ${SITE}/tidytown-build.json)
  file(READ ${SITE}/tidytown-build.json old)
endif()
if(NOT old STREQUAL info)
  file(WRITE ${SITE}/tidytown-build.json "${info}")
endif()
list(APPEND files tidytown-build.json)
list(TRANSFORM files PREPEND "'")
list(TRANSFORM files APPEND "'")
list(JOIN files ", " FILES)
set(VERSION ${version})
configure_file(${PAGE}/service-worker.js.in ${SITE}/service-worker.js @ONLY)
