# cmake -DFROM=<dir> -DTO=<dir> -P copyDataSet.cmake: copies the data set of a build's data
# folder (the three data files, the INI files and the build report; not the build's own files)
# into another folder, after removing the data set copied there before.
file(GLOB old ${TO}/*.ini ${TO}/*.ndx ${TO}/*.rad ${TO}/*.bet ${TO}/*-report.txt)
if(old)
  file(REMOVE ${old})
endif()
file(GLOB set ${FROM}/*.ini ${FROM}/*.ndx ${FROM}/*.rad ${FROM}/*.bet ${FROM}/*-report.txt)
if(NOT set)
  message(FATAL_ERROR "No data set in ${FROM}")
endif()
file(COPY ${set} DESTINATION ${TO})
