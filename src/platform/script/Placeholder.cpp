// Emptied once the script host has its first source.
