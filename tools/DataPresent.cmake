# Run on every build before the data stamp is looked at: when a file of the
# game's data list is missing from the game folder (deleted by hand, say),
# the generator writes the data again. The stamp alone follows only the
# generator's sources, so it would call the folder complete.
#   cmake -DLIST_TOOL=<flakline_datalist> -DGENERATOR=<flakline_datagen>
#         -DGAME_DIR=<game folder> -DSTAMP=<stamp file> -P DataPresent.cmake
if(NOT EXISTS ${STAMP})
  return()   # never generated yet: the stamp's own rule makes everything
endif()
execute_process(COMMAND ${LIST_TOOL} OUTPUT_VARIABLE names RESULT_VARIABLE listed)
if(NOT listed EQUAL 0)
  message(FATAL_ERROR "flakline_datalist failed: ${listed}")
endif()
string(REPLACE "\n" ";" names "${names}")
foreach(name ${names})
  if(NOT EXISTS ${GAME_DIR}/${name})
    message(STATUS "${GAME_DIR}/${name} is missing: generating the game data again")
    execute_process(COMMAND ${GENERATOR} ${GAME_DIR} RESULT_VARIABLE made)
    if(NOT made EQUAL 0)
      file(REMOVE ${STAMP})
      message(FATAL_ERROR "the data generator failed: ${made}")
    endif()
    file(TOUCH ${STAMP})
    break()
  endif()
endforeach()
