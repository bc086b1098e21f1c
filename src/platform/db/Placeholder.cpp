// Emptied once the database layer has its first source.
