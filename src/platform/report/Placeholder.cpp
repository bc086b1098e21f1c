// Emptied once the report layer has its first source.
