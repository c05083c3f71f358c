# Library sources compiled in batches, several to a compiler run, so that the
# headers and the inline code they share are compiled once per batch instead of
# once per source. Batches stay small enough that two of a library build at once.
# ZORVANT_UNITY=OFF compiles every source on its own, which shows a source that
# leans on what another in its batch includes.
option(ZORVANT_UNITY "Compile the libraries' sources in batches" ON)

function(zorvant_unity_build target)
  if(ZORVANT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  endif()
endfunction()
