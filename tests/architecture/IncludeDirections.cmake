# Checks every #include "folder/..." of the program's folders against the
# allowed direction of dependencies: a folder may include the folders listed
# for it (and itself), nothing else. Run as
#   cmake -DROOT=<source tree> -P IncludeDirections.cmake
# and fails naming the file and line of every other include.

# Each folder with the folders it includes, bottom first: exactly the edges in
# use, so that the table shows the shape of the program (an edge that is no
# longer used is a fault too). highscores and appearance sit side by side and
# do not include each other.
set(allowed_common "")
set(allowed_sound common)
set(allowed_game common)
set(allowed_settings common)
set(allowed_web common settings)
set(allowed_highscores common game settings web)
set(allowed_appearance common game settings)
set(allowed_lifecycle common settings)
set(allowed_advisor game)
set(allowed_sim common game advisor)
set(allowed_history common game sim)
set(allowed_window common game web highscores appearance lifecycle advisor sound history)
set(allowed_app common game settings web highscores appearance lifecycle history window)
set(allowed_designer appearance settings)
set(allowed_designerapp common game appearance lifecycle window designer)
set(folders common sound game settings web highscores appearance lifecycle advisor sim history window app designer designerapp)
# Folders whose headers nobody else includes: tests, benchmarks and tools
# include what they test or measure.
set(leaves tests bench tools)

if(NOT ROOT)
  message(FATAL_ERROR "ROOT is not set")
endif()

set(faults "")
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources LIST_DIRECTORIES false "${ROOT}/${folder}/*.h" "${ROOT}/${folder}/*.cpp")
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" lines)
    set(number 0)
    foreach(line IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(target STREQUAL folder)
          continue()
        endif()
        list(FIND allowed_${folder} "${target}" found)
        if(NOT found EQUAL -1)
          list(APPEND used_${folder} "${target}")
        endif()
        list(FIND folders "${target}" known)
        list(FIND leaves "${target}" leaf)
        if(found EQUAL -1 AND (NOT known EQUAL -1 OR NOT leaf EQUAL -1))
          file(RELATIVE_PATH shown "${ROOT}" "${source}")
          string(APPEND faults "${shown}:${number}: ${folder}/ must not include ${target}/\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

foreach(folder IN LISTS folders)
  foreach(target IN LISTS allowed_${folder})
    list(FIND used_${folder} "${target}" found)
    if(found EQUAL -1)
      string(APPEND faults "${folder}/ includes nothing of ${target}/: drop the edge from the table\n")
    endif()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes against the direction of dependencies:\n${faults}")
endif()
message(STATUS "Every include follows the direction of dependencies")
