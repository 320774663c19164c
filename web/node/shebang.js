#!/usr/bin/env node
// chain65 run by Node.js: the command line on the real file system.
