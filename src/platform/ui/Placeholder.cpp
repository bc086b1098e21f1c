// Emptied once the window services have their first source.
