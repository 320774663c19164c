printf 'sim65\002\000' > short.sim
