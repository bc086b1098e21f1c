// Emptied once the shared routines have their first source.
