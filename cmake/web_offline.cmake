# Writes SITE/sw.js from its template with the version of this build: a hash of the
# page's files, so every build that changes any of them is a new version for the
# browsers that keep the old one.
set(parts "")
foreach(name index.html icon-180.png icon-192.png icon-512.png manifest.webmanifest monster-arena.js monster-arena.wasm monster-arena.data)
  file(SHA256 "${SITE}/${name}" hash)
  string(APPEND parts "${hash}")
endforeach()
string(SHA256 version "${parts}")
string(SUBSTRING "${version}" 0 16 MA_WEB_VERSION)
configure_file("${TEMPLATE}" "${SITE}/sw.js" @ONLY)
