# The release package, pelmora-<version>-win64.zip (CPack, ZIP generator):
# the three programs, the player's guide with the pictures it shows, LICENSE
# and SHA256SUMS over all of them. The version is the project's own, the one
# the exe's version resource carries too.
#   cpack --preset mingw   (after building pelmora, pelmora-practice, pelmora-inspect)

set(PELMORA_GUIDE ${PROJECT_SOURCE_DIR}/docs/使用说明.md)
set(PELMORA_GUIDE_PICTURES
  ${PROJECT_SOURCE_DIR}/docs/guide-beside-game.png
  ${PROJECT_SOURCE_DIR}/docs/control-window.png
  ${PROJECT_SOURCE_DIR}/docs/guide-running.png
  ${PROJECT_SOURCE_DIR}/docs/demo-screenshot.png
  ${PROJECT_SOURCE_DIR}/docs/hint-mode.png)

install(TARGETS pelmora pelmora-practice pelmora-inspect RUNTIME DESTINATION .)
install(FILES ${PELMORA_GUIDE_PICTURES} DESTINATION .)

# The texts get Windows line ends: Notepad before Windows 10 shows a file
# with bare line feeds as one long line.
set(pelmora_texts ${PELMORA_GUIDE} ${PROJECT_SOURCE_DIR}/LICENSE)
install(CODE "
  set(texts [[${pelmora_texts}]])
  foreach(text IN LISTS texts)
    get_filename_component(name \"\${text}\" NAME)
    file(READ \"\${text}\" content)
    string(REPLACE \"\\n\" \"\\r\\n\" content \"\${content}\")
    file(WRITE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/\${name}\" \"\${content}\")
  endforeach()")

# SHA256SUMS last, over exactly the files above, in the form `sha256sum -c`
# checks (and PowerShell's Get-FileHash prints the same digests).
set(pelmora_packaged_names
  $<TARGET_FILE_NAME:pelmora> $<TARGET_FILE_NAME:pelmora-practice> $<TARGET_FILE_NAME:pelmora-inspect>)
foreach(file IN LISTS PELMORA_GUIDE_PICTURES pelmora_texts)
  get_filename_component(name "${file}" NAME)
  list(APPEND pelmora_packaged_names "${name}")
endforeach()
install(CODE "
  set(root \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(names [[${pelmora_packaged_names}]])
  list(SORT names)
  set(sums \"\")
  foreach(name IN LISTS names)
    file(SHA256 \"\${root}/\${name}\" digest)
    string(APPEND sums \"\${digest}  \${name}\\n\")
  endforeach()
  file(WRITE \"\${root}/SHA256SUMS\" \"\${sums}\")")

set(CPACK_PACKAGE_NAME pelmora)
set(CPACK_PACKAGE_VENDOR "Pelmora developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Plays the tile-matching game QQ游戏 - 连连看角色版 for you")
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_FILE_NAME pelmora-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# One folder inside the zip, named like the zip, so that unpacking it
# anywhere gives one tidy folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
