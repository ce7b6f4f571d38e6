# cmake -DSITE=<folder> -P WebBuildInfo.cmake: writes tidytown-build.json beside the page, with the
# sizes of the downloads (the page's loading bar) and a version naming this build's files.
foreach(f tidytown.wasm tidytown.data tidytown.js)
  if(NOT EXISTS ${SITE}/${f})
    message(FATAL_ERROR "WebBuildInfo: ${SITE}/${f} is missing")
  endif()
endforeach()
file(SIZE ${SITE}/tidytown.wasm wasm_bytes)
file(SIZE ${SITE}/tidytown.data data_bytes)
set(hashes "")
foreach(f tidytown.wasm tidytown.data tidytown.js)
  file(SHA256 ${SITE}/${f} h)
  string(APPEND hashes ${h})
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 version)
file(WRITE ${SITE}/tidytown-build.json
  "{\"version\": \"${version}\", \"wasmBytes\": ${wasm_bytes}, \"dataBytes\": ${data_bytes}}\n")
