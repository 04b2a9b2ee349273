// Listed: the check finds it in the fixture's list.
