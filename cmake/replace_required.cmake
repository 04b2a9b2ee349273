# spiel_replace_required(VAR WHAT WITH NAME): replaces WHAT in the text of VAR
# by WITH; stops the build when the text (NAME in the message) has no WHAT,
# since a page put together without that part would be broken.
function(spiel_replace_required var what with name)
  string(FIND "${${var}}" "${what}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name} has no '${what}'")
  endif()
  string(REPLACE "${what}" "${with}" text "${${var}}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()
