// Emptied once the rich-text layer has its first source.
