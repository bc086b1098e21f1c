// Emptied once the shell has its first source.
