# What may include what, checked over the sources: the engine layer knows nothing of the game,
# the game never includes the art drawn above it, and nothing below the app includes the app.
# Run at configure time (included from the top CMakeLists.txt) and as the test "layers"
# (cmake -P cmake/CheckLayers.cmake), so an include added after configuring is caught too.
get_filename_component(tamo_src "${CMAKE_CURRENT_LIST_DIR}/../src" ABSOLUTE)

# tamo_forbid(<folders> <included folders>): no file under src/<folder> includes "<included>/...".
function(tamo_forbid folders included)
  set(faults)
  foreach(folder ${folders})
    file(GLOB_RECURSE files ${tamo_src}/${folder}/*.h ${tamo_src}/${folder}/*.cpp)
    foreach(file ${files})
      foreach(name ${included})
        file(STRINGS ${file} hits REGEX "^[ \t]*#[ \t]*include[ \t]*\"${name}/")
        if(hits)
          file(RELATIVE_PATH shown ${tamo_src} ${file})
          list(APPEND faults "src/${shown} includes ${name}/")
        endif()
      endforeach()
    endforeach()
  endforeach()
  if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Layer rule broken (see ARCHITECTURE.md):\n  ${text}")
  endif()
endfunction()

set(tamo_game_folders board round progress audio input ui effects scenes)
tamo_forbid(platform "${tamo_game_folders};art;app")
tamo_forbid("${tamo_game_folders}" "art;app")
tamo_forbid(art app)
