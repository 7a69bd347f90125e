// Translation unit of a folder library that has no source yet.
