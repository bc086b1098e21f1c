// Emptied once the report window has its first source.
