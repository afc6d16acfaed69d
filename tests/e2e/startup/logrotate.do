"the logs were rotated before this ran"
