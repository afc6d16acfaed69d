"window statements typed at the terminal: limits and their adjustment, frame, image, boxes, and the read-back built-ins"
