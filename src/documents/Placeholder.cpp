// Emptied once the calculation engine has its first source.
