# Text, path, code, document-number, pricing-rule and due-date routines.
list(APPEND COMMON_SOURCES)
