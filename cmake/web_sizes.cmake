# Writes SITE/sizes.json: the byte sizes of the page's downloads before any transfer
# compression, so its progress bar knows the totals whatever the server sends.
foreach(name monster-arena.wasm monster-arena.data monster-arena.js)
  file(SIZE "${SITE}/${name}" size)
  string(APPEND entries "\"${name}\": ${size}, ")
endforeach()
string(REGEX REPLACE ", $" "" entries "${entries}")
file(WRITE "${SITE}/sizes.json" "{${entries}}\n")
