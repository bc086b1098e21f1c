// Emptied once the settings layer has its first source.
