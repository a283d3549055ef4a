registry
state
