-- A level script that forgot its init.
loaded = true
