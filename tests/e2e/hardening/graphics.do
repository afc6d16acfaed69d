"graphs with hostile sizes: each ends at once with a picture or a message, so they are typed"
