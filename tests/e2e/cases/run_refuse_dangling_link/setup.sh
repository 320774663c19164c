# The listing name is a link to the object file, which does not exist yet.
ln -s H.obj L.lst
