# Grouping-field list, extra-filter builder, grid-layout manager.
