"models given hostile values: each ends with a clear result or message, so they are typed"
