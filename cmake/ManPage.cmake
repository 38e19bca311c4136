# Writes the manual page tamo.6 (gzipped) from the program's own --help texts, so the page says
# what the program does:  cmake -DTAMO=<program> -DVERSION=<x.y.z> -DOUT=<file.6.gz> -P ManPage.cmake
foreach(var TAMO VERSION OUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ManPage.cmake needs -D${var}=...")
  endif()
endforeach()

# One help text as a preformatted block; backslashes, leading dots and dashes escaped for roff.
function(help_block out)
  execute_process(COMMAND ${TAMO} ${ARGN} --help OUTPUT_VARIABLE text RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${TAMO} ${ARGN} --help failed (${status})")
  endif()
  string(REPLACE "${TAMO}" "tamo" text "${text}")  # the usage lines name the program as installed
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" text "${text}")
  set(${out} ".nf\n${text}.fi\n" PARENT_SCOPE)
endfunction()

help_block(main)
help_block(levels_check levels check)
help_block(levels_bot levels bot)
help_block(levels_generate levels generate)
help_block(levels_plot levels plot)
help_block(save_dump save dump)

string(TIMESTAMP date "%Y-%m-%d" UTC)
set(page ".TH TAMO 6 \"${date}\" \"tamo ${VERSION}\" \"Games\"
.SH NAME
tamo \\- a puzzle game: throw seeds beside a sleeping girl and trace shapes with them
.SH SYNOPSIS
.B tamo
[\\fIoptions\\fR]
.br
.B tamo \\-\\-headless
[\\fIrun options\\fR]
.br
.B tamo levels check
|
.B bot
|
.B generate
|
.B plot
[\\fIoptions\\fR]
.br
.B tamo save dump
[\\fIoptions\\fR]
.SH DESCRIPTION
Tap a column and the girl throws the next coloured seed into its lowest free cell; trace touching
seeds of one colour into the shape asked for and they fly to the statues of their colour. Without
options the game opens a window; \\fB\\-\\-headless\\fR plays without window or audio device,
driven by a script or the bot, as the tests and the level tools do.
.SH OPTIONS
${main}.SS tamo levels check
${levels_check}.SS tamo levels bot
${levels_bot}.SS tamo levels generate
${levels_generate}.SS tamo levels plot
${levels_plot}.SS tamo save dump
${save_dump}.SH ENVIRONMENT
.TP
.B TAMO_DATA_DIR
The folder of the game's data when \\fB\\-\\-data\\-dir\\fR is not given. Without either, the game
looks in \\fIdata/\\fR beside the program, then in \\fI../share/tamo\\fR from the program's folder.
.TP
.B XDG_DATA_HOME
Saves live in \\fI$XDG_DATA_HOME/tamo\\fR (\\fI~/.local/share/tamo\\fR when it is not set).
.TP
.B TAMO_SAVE_PASSWORD
The password the save files are sealed with.
.SH EXIT STATUS
0 done; 1 a level or the game's data could not be found or set up; 2 a bad option or script line.
")

get_filename_component(dir ${OUT} DIRECTORY)
get_filename_component(name ${OUT} NAME_WLE)
set(plain ${dir}/${name})
file(WRITE ${plain} "${page}")
file(ARCHIVE_CREATE OUTPUT ${OUT} PATHS ${plain} FORMAT raw COMPRESSION GZip)
