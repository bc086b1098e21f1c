// Emptied once the schema has its first source.
